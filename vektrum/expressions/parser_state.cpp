/*
 * Defines PARSER_STATE, the parser's one shared record.
 */
#include "vektrum/expressions/parser_state.h"

namespace vektrum {

ParserState PARSER_STATE;

}  // namespace vektrum
