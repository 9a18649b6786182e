// The fit-results legend stage: legend line 2, then the default texts file.
#include "vektrum/graph/graph_stages.h"
#include "vektrum/graph/texts/results_legend.h"
#include "vektrum/graph/texts/texts_file.h"

namespace vektrum {

void fit_results_legend_stage() {
    build_legend_from_results();
    write_default_texts_file();
}

}  // namespace vektrum
