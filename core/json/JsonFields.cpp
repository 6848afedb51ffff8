/*
 * Converts one JSON value into one C++ scalar. On a false return `out` is untouched, so a caller's
 * default survives a bad value. The float overload goes through the double one and so shares its
 * finiteness check.
 */
#include "core/json/JsonFields.h"

namespace json {

bool ReadValue(const Json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool ReadValue(const Json& v, int& out) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            auto n = v.get<std::uint64_t>();
            // Checked before narrowing: 3000000000 fits 64 bits but not a 32-bit int, and is
            // refused instead of wrapping.
            if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(n);
            return true;
        }
        auto n = v.get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(n);
        return true;
    }
    // A whole number written as a float (1.0) is accepted; a fraction is not an integer.
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The range test must come before the cast, since converting an out-of-range double to int
        // is undefined; 3.0 gives 3, 2.5 fails.
        if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

bool ReadValue(const Json& v, double& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d)) return false;
    out = d;
    return true;
}

bool ReadValue(const Json& v, float& out) {
    double d = 0;
    if (!ReadValue(v, d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadValue(const Json& v, std::string& out) {
    if (v.is_null()) {
        out.clear();
        return true;
    }
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

} // namespace json
