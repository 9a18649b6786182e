#include "vektrum/models/model_library.h"

#include <string>

#include "platform/runtime/program_exit.h"
#include "vektrum/models/builtin_models.h"
#include "vektrum/expressions/user_model.h"

namespace vektrum {

const BuiltinModelTable& builtin_models() {
    static const BuiltinModelTable table = [] {
        BuiltinModelTable models{};
        add_models_1_to_58(models);
        add_models_59_to_73(models);
        add_models_74_to_127(models);
        add_models_128_to_155(models);
        add_models_156_to_182(models);
        add_models_183_to_208(models);
        return models;
    }();
    return table;
}

void EVAL_MODEL(std::int32_t n, std::int32_t k, float /*model_extra_1*/,
                float /*model_extra_2*/, const ParameterVector& p, CurveArray& y,
                const CurveArray& x) {
    if (n <= 0) return;

    if (k == 0) {
        // The user model compiles its formula at the first point it evaluates.
        for (std::int32_t i = 1; i <= n; ++i) y(i) = user_model_value(x(i), p);
        return;
    }

    // Without a compiled formula to fall back on, an unknown model has no sound value.
    if (k < 1 || k > kBuiltinModelCount) {
        platform::fatal_runtime_error("EVAL_MODEL: model number " + std::to_string(k) +
                                      " is not one of 0 to 208");
    }

    // K and P do not change during a call, so the formula and its parameters are taken once.
    const BuiltinModel model = builtin_models()[static_cast<std::size_t>(k)];
    const ModelParameters parameters{p(1), p(2), p(3), p(4), p(5), p(6), p(7)};
    for (std::int32_t i = 1; i <= n; ++i) y(i) = model(x(i), parameters);
}

}  // namespace vektrum
