// Names and description texts of enumeration members. An enumeration takes part by specialising
// EnumMembers<E> with a table of {value, name, description}; an empty description means none.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

template <class E> struct EnumMember {
    E value;
    std::string_view name;
    std::string_view description;
};

// Specialise with `static std::span<const EnumMember<E>> All();`.
template <class E> struct EnumMembers;

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires {
    EnumMembers<E>::All();
};

struct EnumHelper {
    // The member's description text, else its name; a number that names no member gives its decimal text.
    template <DescribedEnum E> static std::string ToDescription(E value) {
        if (const auto* member = Find(value))
            return std::string(member->description.empty() ? member->name : member->description);
        return NumberText(value);
    }

    template <DescribedEnum E> static std::string ToName(E value) {
        if (const auto* member = Find(value)) return std::string(member->name);
        return NumberText(value);
    }

    template <DescribedEnum E> static const EnumMember<E>* Find(E value) {
        for (const auto& member : EnumMembers<E>::All())
            if (member.value == value) return &member;
        return nullptr;
    }

    template <class E>
    requires std::is_enum_v<E>
    static std::string NumberText(E value) {
        return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
    }
};
