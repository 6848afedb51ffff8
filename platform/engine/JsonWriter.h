// Compact JSON text written straight into a string the caller keeps: the same bytes as building the
// document and dumping it, without the document. Once the string has room for the longest text it is
// asked for, writing allocates nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class JsonWriter {
public:
    // Appends to `out` (clear it first to start a new text). Text that is not UTF-8 is refused as the
    // dumped document refuses it (an exception), or with `replaceBadText` written with U+FFFD in place of
    // the bad bytes, as the document dumps it when told to replace them.
    explicit JsonWriter(std::string& out, bool replaceBadText = false) : out(out), replaceBadText(replaceBadText) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // A member's name; the value follows with the next call.
    void Key(std::string_view name);

    void String(std::string_view text);
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    // Finite numbers as the shortest text that reads back as the same double ("1.0", "0.1", "1e-05");
    // NaN and infinities as null, as a dumped document has them.
    void Double(double value);
    void Bool(bool value) { Raw(value ? "true" : "false"); }
    void Null() { Raw("null"); }

private:
    void Open(char bracket);
    void Close(char bracket);
    void Raw(std::string_view text);
    void BeforeValue();

    std::string& out;
    bool replaceBadText;
    // Per open level, whether it holds a value yet: 64 levels deep at most (our documents nest 10).
    std::uint64_t hasValue = 0;
    int depth = 0;
    bool afterKey = false;
};

} // namespace engine
