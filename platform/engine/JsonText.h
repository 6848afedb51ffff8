// Parsing of JSON text that comes from outside the program (files, remote variables, answers): the
// nesting depth is bounded before anything is built, so a hostile text cannot exhaust the stack of the
// code that later walks or copies the document, and no exception leaves the parse.
#pragma once
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace engine {

// Deeper than any record the game reads (its deepest shipped document nests 10 levels).
inline constexpr std::size_t kMaxJsonDepth = 32;

// True when no bracket in the text (outside strings) nests deeper than `maxDepth`.
bool JsonDepthWithin(std::string_view text, std::size_t maxDepth = kMaxJsonDepth);

// The parsed document, or a discarded value when the text is not valid JSON or nests too deep; `why`
// (if given) then says which, in words that fit after a file or variable name.
template <class J>
J ParseJsonText(std::string_view text, std::string* why = nullptr, std::size_t maxDepth = kMaxJsonDepth) {
    if (!JsonDepthWithin(text, maxDepth)) {
        if (why) *why = "nests deeper than " + std::to_string(maxDepth) + " levels";
        return J(J::value_t::discarded);
    }
    try {
        J parsed = J::parse(text, nullptr, false);
        if (parsed.is_discarded() && why) *why = "is not valid JSON";
        return parsed;
    } catch (const std::exception& e) {
        if (why) *why = std::string("could not be parsed: ") + e.what();
        return J(J::value_t::discarded);
    }
}

} // namespace engine
