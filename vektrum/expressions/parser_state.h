#pragma once
// The expression parser's one record: the variable table, the token list, the postfix code with
// its constants, the value stack and the pending-operator lists. Plain static data of the whole
// run; tests reset it by assignment (PARSER_STATE = {}).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/fixed_text.h"
#include "platform/runtime/program_exit.h"

namespace vektrum {

// Opcodes of the postfix code.
enum Opcode : std::int32_t {
    kPushConstant = 1,
    kNegate = 2,
    kAdd = 3,
    kSubtract = 4,
    kMultiply = 5,
    kDivide = 6,
    kPower = 7,
    kFirstFunction = 8,  // sin; the functions run to floor (28)
    kLastFunction = 28,
    kFirstVariable = 29,  // variable k is 28 + k
};

// A list whose size is fixed when it is created, indexed from 1. Creating a list that still
// exists, or an index outside the list, ends the program through the fatal run-time report.
template <typename T>
class ParserList {
public:
    void create(std::int32_t size, std::string_view name) {
        if (allocated_)
            platform::fatal_runtime_error("the parser list " + std::string(name) +
                                          " is already allocated");
        items_.assign(static_cast<std::size_t>(size > 0 ? size : 0), T{});
        allocated_ = true;
    }
    void release() {
        items_.clear();
        items_.shrink_to_fit();
        allocated_ = false;
    }
    bool allocated() const { return allocated_; }
    std::int32_t size() const { return static_cast<std::int32_t>(items_.size()); }

    T& operator()(std::int32_t index) { return items_[checked(index)]; }
    const T& operator()(std::int32_t index) const { return items_[checked(index)]; }

    // Unchecked access for the evaluator's inner loop.
    T* data() { return items_.data(); }
    const T* data() const { return items_.data(); }

private:
    std::size_t checked(std::int32_t index) const {
        if (index < 1 || index > size())
            platform::fatal_runtime_error("parser list index " + std::to_string(index) +
                                          " outside 1.." + std::to_string(size()));
        return static_cast<std::size_t>(index - 1);
    }

    std::vector<T> items_;
    bool allocated_ = false;
};

using Token = platform::FixedText<255>;
using VariableName = platform::FixedText<10>;
using ParserStatus = platform::FixedText<5>;

struct ParserState {
    ParserStatus status{"ok"};
    std::int32_t variable_count = 0;
    ParserList<VariableName> variable_names;
    std::int32_t token_count = 0;
    ParserList<Token> tokens;
    std::int32_t token_index = 1;
    Token token;
    ParserList<std::int32_t> opcodes;
    std::int32_t next_opcode = 1;
    ParserList<double> constants;
    std::int32_t next_constant = 1;
    ParserList<double> value_stack;
    ParserList<char> sum_operators;
    std::int32_t sum_depth = 1;
    ParserList<char> product_operators;
    std::int32_t product_depth = 1;
};

extern ParserState PARSER_STATE;

}  // namespace vektrum
