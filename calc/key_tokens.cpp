/*
 * Maps each token of the key notation to its engine key code by a linear search of a fixed table.
 * Matching is exact and case-sensitive, and an unknown token gives 0.
 */
#include "calc/key_tokens.h"

#include "calc/calc_engine.h"

namespace {

struct TokenKey {
    std::string_view token;
    int code;
};

// The tokens are all distinct, so the first match is the only one.
constexpr TokenKey TokenKeys[] = {
    {"C", KeyClear},
    {"0", Key0},
    {"1", Key1},
    {"2", Key2},
    {"3", Key3},
    {"4", Key4},
    {"5", Key5},
    {"6", Key6},
    {"7", Key7},
    {"8", Key8},
    {"9", Key9},
    {",", KeyDecimal},
    {"+", KeyAdd},
    {"-", KeySubtract},
    {"x", KeyMultiply},
    {"/", KeyDivide},
    {"=", KeyEquals},
    {"%", KeyPercent},
    {"BS", KeyBackspace},
    {"MC", KeyMemoryClear},
    {"MR", KeyMemoryRecall},
    {"M+", KeyMemoryAdd},
    {"+-", KeySign},
};

} // namespace

int KeyFromToken(std::string_view token) {
    for (const TokenKey& entry : TokenKeys) {
        if (entry.token == token)
            return entry.code;
    }
    return 0;
}
