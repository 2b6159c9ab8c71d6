// Inspector: what an object shows an observer in the state dump, as a small value tree that the
// harness turns into JSON (core stays free of any JSON library).
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zen {

struct InspectValue;
using InspectArray = std::vector<InspectValue>;
using InspectObject = std::vector<std::pair<std::string, InspectValue>>; // in insertion order

struct InspectValue {
    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<InspectArray>,
                 std::shared_ptr<InspectObject>>
        v;

    InspectValue() = default;
    InspectValue(bool b) : v(b) {}
    InspectValue(int i) : v(static_cast<int64_t>(i)) {}
    InspectValue(int64_t i) : v(i) {}
    InspectValue(uint32_t i) : v(static_cast<int64_t>(i)) {}
    InspectValue(size_t i) : v(static_cast<int64_t>(i)) {}
    InspectValue(float f) : v(static_cast<double>(f)) {}
    InspectValue(double d) : v(d) {}
    InspectValue(const char* s) : v(std::string(s)) {}
    InspectValue(std::string s) : v(std::move(s)) {}
    InspectValue(vec2 a) : InspectValue(InspectArray{a.x, a.y}) {}
    InspectValue(vec3 a) : InspectValue(InspectArray{a.x, a.y, a.z}) {}
    InspectValue(vec4 a) : InspectValue(InspectArray{a.x, a.y, a.z, a.w}) {}
    InspectValue(InspectArray a) : v(std::make_shared<InspectArray>(std::move(a))) {}
    InspectValue(InspectObject o) : v(std::make_shared<InspectObject>(std::move(o))) {}
};

class Inspector {
public:
    // Out of line: inlining the variant move into every inspect() trips a false GCC 12 warning.
    void field(std::string name, InspectValue value);
    [[nodiscard]] const InspectObject& fields() const { return fields_; }
    [[nodiscard]] InspectObject take() { return std::move(fields_); }

private:
    InspectObject fields_;
};

} // namespace zen
