#include "persistence/NrbfGraphPrinter.h"

#include <cstdio>
#include <set>

namespace Mellop::Core::Nrbf {
namespace {

std::string TypeText(const MemberType& t) {
    std::string s(Name(t.binaryType));
    switch (t.binaryType) {
        case BinaryType::Primitive: return std::string(Name(t.primitive));
        case BinaryType::PrimitiveArray: return s + " " + std::string(Name(t.primitive));
        case BinaryType::SystemClass: return s + " " + t.className;
        case BinaryType::Class: return s + " " + t.className + " (library " + std::to_string(t.libraryId) + ")";
        default: return s;
    }
}

class Printer {
public:
    explicit Printer(const Graph& g) : g_(g) {}

    std::string Run() {
        Line(0, "header: root #" + std::to_string(g_.rootId) + ", header id " + std::to_string(g_.headerId));
        for (const auto& [id, name] : g_.libraries) {
            Line(0, "library " + std::to_string(id) + " " + GraphPrinter::Quote(name));
        }
        for (std::int32_t id : g_.order) {
            const Object* o = g_.Find(id);
            if (o != nullptr && !o->nested) {
                PrintObject(*o, 0, "");
            }
        }
        // Objects of a graph not read from a stream may be in no order list.
        for (const auto& [id, o] : g_.objects) {
            if (!printed_.contains(id)) {
                PrintObject(o, 0, "");
            }
        }
        return std::move(out_);
    }

private:
    void Line(int indent, const std::string& text) {
        out_.append(static_cast<std::size_t>(indent) * 2, ' ');
        out_ += text;
        out_ += '\n';
    }

    std::string Header(const Object& o) const {
        std::string s = "#" + std::to_string(o.id) + " " + std::string(Name(o.record));
        switch (o.kind) {
            case Object::Kind::String: return s + " " + GraphPrinter::Quote(o.text);
            case Object::Kind::Class: {
                const ClassLayout& layout = g_.LayoutOf(o);
                s += " " + layout.name;
                s += layout.libraryId ? " (library " + std::to_string(*layout.libraryId) + ")" : " (system)";
                if (o.record == RecordType::ClassWithId) {
                    s += " metadata #" + std::to_string(o.metadataId);
                }
                return s;
            }
            case Object::Kind::Array: {
                s += " " + std::string(Name(o.shape.arrayType)) + " of " + TypeText(o.shape.elementType) + ", lengths";
                for (std::int32_t n : o.shape.lengths) {
                    s += ' ';
                    s += std::to_string(n);
                }
                if (HasLowerBounds(o.shape.arrayType)) {
                    s += ", lower bounds";
                    for (std::int32_t b : o.shape.lowerBounds) {
                        s += ' ';
                        s += std::to_string(b);
                    }
                }
                return s;
            }
        }
        return s;
    }

    void PrintObject(const Object& o, int indent, const std::string& label) {
        printed_.insert(o.id);
        Line(indent, label + Header(o));
        if (o.kind == Object::Kind::Class) {
            const ClassLayout& layout = g_.LayoutOf(o);
            for (std::size_t i = 0; i < o.members.size(); ++i) {
                std::string name = layout.memberNames[i] + ": ";
                if (layout.memberTypes) {
                    name += "[" + TypeText((*layout.memberTypes)[i]) + "] ";
                }
                PrintValue(o.members[i], indent + 1, name);
            }
        } else if (o.kind == Object::Kind::Array) {
            std::int64_t index = 0;
            for (const ArraySlot& slot : o.slots) {
                if (slot.count > 1) {
                    Line(indent + 1, "[" + std::to_string(index) + ".." + std::to_string(index + slot.count - 1) +
                                         "] null x" + std::to_string(slot.count));
                } else {
                    PrintValue(slot.value, indent + 1, "[" + std::to_string(index) + "] ");
                }
                index += slot.count;
            }
        }
    }

    void PrintValue(const Value& v, int indent, const std::string& label) {
        switch (v.kind) {
            case Value::Kind::Null: Line(indent, label + "null"); return;
            case Value::Kind::Primitive:
                Line(indent, label + std::string(Name(v.primitive.type)) + " " + GraphPrinter::Format(v.primitive));
                return;
            case Value::Kind::Object: break;
        }
        const Object* o = g_.Find(v.objectId);
        if (v.inPlace && o != nullptr && !printed_.contains(o->id)) {
            PrintObject(*o, indent, label);
        } else {
            Line(indent, label + "-> #" + std::to_string(v.objectId));
        }
    }

    const Graph& g_;
    std::string out_;
    std::set<std::int32_t> printed_;
};

}  // namespace

std::string GraphPrinter::Print(const Graph& graph) { return Printer(graph).Run(); }

std::string GraphPrinter::Format(const Primitive& p) {
    char text[64];
    if (const bool* b = std::get_if<bool>(&p.value)) {
        return *b ? "true" : "false";
    }
    if (const std::int64_t* i = std::get_if<std::int64_t>(&p.value)) {
        return std::to_string(*i);
    }
    if (const std::uint64_t* u = std::get_if<std::uint64_t>(&p.value)) {
        return std::to_string(*u);
    }
    if (const float* f = std::get_if<float>(&p.value)) {
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*f));
        return text;
    }
    if (const double* d = std::get_if<double>(&p.value)) {
        std::snprintf(text, sizeof text, "%.17g", *d);
        return text;
    }
    return Quote(std::get<std::string>(p.value));
}

std::string GraphPrinter::Quote(const std::string& text) {
    std::string s = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (u < 0x20 || u == 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", u);
            s += esc;
        } else {
            s += c;
        }
    }
    return s + "\"";
}

}  // namespace Mellop::Core::Nrbf
