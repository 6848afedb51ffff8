// A remote JSON list parsed at most once: the parsed records, or the remembered outcome that sends
// readers to the default list (a text that is null, does not parse, does not match the records, or is
// an empty array where the game indexes the list). Each failure is logged once, when it happens.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/debug/Debugger.h"
#include "core/json/JsonFields.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

template <class T> class ParsedListCache {
public:
    enum class State { Empty, Parsed, Null, Failed };

    // The cached list, parsing `text` first when nothing is cached yet; `fallback` otherwise.
    // `check` (if given) names what makes a parsed list unusable, or gives an empty text.
    using Check = std::function<std::string(const std::vector<T>&)>;
    const std::vector<T>& Get(const std::string& text, const std::vector<T>& fallback, const char* typeName,
                              bool mustNotBeEmpty, const Check& check = {}) {
        if (state == State::Empty && !text.empty()) Parse(text, typeName, mustNotBeEmpty, check);
        return state == State::Parsed ? list : fallback;
    }

    State GetState() const { return state; }

    // A reader's last answer (the parsed list or its fallback) and what it rested on: the remote
    // configuration's revision and this cache's state. Copies start empty: a copied answer would point
    // into the object it was copied from.
    struct Chosen {
        const std::vector<T>* list = nullptr;
        std::uint64_t revision = 0;
        State state = State::Empty;

        Chosen() = default;
        Chosen(const Chosen&) {}
        Chosen& operator=(const Chosen&) {
            list = nullptr;
            return *this;
        }
        bool Holds(std::uint64_t now, State current) const {
            return list && revision == now && state == current;
        }
    };
    void Clear() {
        state = State::Empty;
        list.clear();
    }

private:
    void Parse(const std::string& text, const char* typeName, bool mustNotBeEmpty, const Check& check) {
        engine::Log::Info(std::string("Getting parsed list of type: ") + typeName);
        std::string why;
        auto parsed = engine::ParseJsonText<json::Json>(text, &why);
        const std::string where = std::string("RemoteConfigOptions -> GetParsedList -> ") + typeName + " -> ";
        if (parsed.is_discarded()) {
            Fail(where + "remote text " + why + "; the default list is used");
            return;
        }
        if (parsed.is_null()) {
            state = State::Null;
            return;
        }
        if (!parsed.is_array()) {
            Fail(where + "remote text is not a JSON array; the default list is used");
            return;
        }
        std::vector<std::string> issues;
        std::vector<T> out;
        json::ReadList(parsed, out, json::Reader{&issues, ""}, "");
        if (!issues.empty()) {
            std::string line = where + "remote records do not match (";
            for (std::size_t i = 0; i < issues.size() && i < 5; ++i)
                line += (i ? "; " : "") + issues[i];
            Fail(line + (issues.size() > 5 ? "; ...)" : ")") + "; the default list is used");
            return;
        }
        if (mustNotBeEmpty && out.empty()) {
            Fail(where + "remote list is empty; the default list is used");
            return;
        }
        if (check) {
            if (const std::string fault = check(out); !fault.empty()) {
                Fail(where + "remote list cannot be used (" + fault + "); the default list is used");
                return;
            }
        }
        list = std::move(out);
        state = State::Parsed;
    }

    void Fail(const std::string& message) {
        Debugger::LogError(message);
        state = State::Failed;
    }

    State state = State::Empty;
    std::vector<T> list;
};
