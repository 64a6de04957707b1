/*
 * Renders a graph as indented text for reading. Run writes the header and libraries, then the
 * objects in stream order, then those still unprinted. PrintObject and PrintValue call each other
 * to expand objects written in place, and share printed_, which decides whether a value is
 * expanded or shown as an arrow to its id. Quote and Format turn names and primitives into text.
 */
#include "persistence/NrbfGraphPrinter.h"

#include <cstdio>
#include <set>
#include <sstream>

namespace Mellop::Core::Nrbf {
namespace {

// Reads only the fields that MemberType sets for the given kind; kinds without details, such as
// String, show just their name.
std::string TypeText(const MemberType& t) {
    std::ostringstream s;
    switch (t.binaryType) {
        case BinaryType::Primitive:
            s << Name(t.primitive);
            break;
        case BinaryType::PrimitiveArray:
            s << Name(t.binaryType) << ' ' << Name(t.primitive);
            break;
        case BinaryType::SystemClass:
            s << Name(t.binaryType) << ' ' << t.className;
            break;
        case BinaryType::Class:
            s << Name(t.binaryType) << ' ' << t.className << " (library " << t.libraryId << ')';
            break;
        default:
            s << Name(t.binaryType);
            break;
    }
    return s.str();
}

class Printer {
public:
    explicit Printer(const Graph& g) : g_(g) {}

    std::string Run() {
        out_ << "header: root #" << g_.rootId << ", header id " << g_.headerId << '\n';
        for (const auto& [id, name] : g_.libraries) {
            out_ << "library " << id << ' ' << GraphPrinter::Quote(name) << '\n';
        }
        // Follows order and not the objects map, which would sort by id and lose the sequence of
        // the stream.
        for (std::int32_t id : g_.order) {
            const Object* o = g_.Find(id);
            // Nested objects are skipped here because they appear inside the object that holds
            // them, through PrintValue.
            if (o != nullptr && !o->nested) {
                PrintObject(*o, 0, "");
            }
        }
        // Objects of a graph not read from a stream may be in no order list.
        for (const auto& [id, o] : g_.objects) {
            // Also catches a nested object that no value printed so far showed in place.
            if (!printed_.contains(id)) {
                PrintObject(o, 0, "");
            }
        }
        return out_.str();
    }

private:
    std::ostream& Indent(int indent) {
        // Two spaces per level, so indent 3 gives six. Returning the stream lets callers chain the
        // label onto it.
        return out_ << std::string(static_cast<std::size_t>(indent) * 2, ' ');
    }

    void Header(const Object& o) {
        out_ << '#' << o.id << ' ' << Name(o.record);
        switch (o.kind) {
            case Object::Kind::String:
                out_ << ' ' << GraphPrinter::Quote(o.text);
                break;
            case Object::Kind::Class: {
                const ClassLayout& layout = g_.LayoutOf(o);
                out_ << ' ' << layout.name;
                if (layout.libraryId) {
                    out_ << " (library " << *layout.libraryId << ')';
                } else {
                    out_ << " (system)";
                }
                if (o.record == RecordType::ClassWithId) {
                    out_ << " metadata #" << o.metadataId;
                }
                break;
            }
            case Object::Kind::Array:
                out_ << ' ' << Name(o.shape.arrayType) << " of " << TypeText(o.shape.elementType)
                     << ", lengths";
                for (std::int32_t n : o.shape.lengths) {
                    out_ << ' ' << n;
                }
                // Other array types have all their bounds at 0, so printing them would add
                // nothing.
                if (HasLowerBounds(o.shape.arrayType)) {
                    out_ << ", lower bounds";
                    for (std::int32_t b : o.shape.lowerBounds) {
                        out_ << ' ' << b;
                    }
                }
                break;
        }
        out_ << '\n';
    }

    void PrintObject(const Object& o, int indent, const std::string& label) {
        // Marked before the members are visited: an in-place value leading back to this object
        // then prints as an arrow and does not recurse without end.
        printed_.insert(o.id);
        Indent(indent) << label;
        Header(o);
        if (o.kind == Object::Kind::Class) {
            const ClassLayout& layout = g_.LayoutOf(o);
            for (std::size_t i = 0; i < o.members.size(); ++i) {
                // Relies on the layout having a name for each member, and a type for each when
                // memberTypes is set. A graph built by hand must keep to this, as neither index is
                // checked.
                std::string name = layout.memberNames[i];
                name += ": ";
                // A primitive's type shows with its value.
                if (layout.memberTypes && (*layout.memberTypes)[i].binaryType != BinaryType::Primitive) {
                    name += '[';
                    name += TypeText((*layout.memberTypes)[i]);
                    name += "] ";
                }
                PrintValue(o.members[i], indent + 1, name);
            }
        } else if (o.kind == Object::Kind::Array) {
            std::int64_t index = 0;
            for (const ArraySlot& slot : o.slots) {
                // A run takes one line however long it is: at index 2 with count 5 it prints
                // [2..6] null x5, and the next slot starts at 7. Its value is not looked at,
                // because only nulls form runs.
                if (slot.count > 1) {
                    Indent(indent + 1)
                        << '[' << index << ".." << index + slot.count - 1 << "] null x" << slot.count << '\n';
                } else {
                    std::ostringstream label;
                    label << '[' << index << "] ";
                    PrintValue(slot.value, indent + 1, label.str());
                }
                index += slot.count;
            }
        }
    }

    void PrintValue(const Value& v, int indent, const std::string& label) {
        switch (v.kind) {
            case Value::Kind::Null:
                Indent(indent) << label << "null\n";
                return;
            case Value::Kind::Primitive:
                Indent(indent) << label << Name(v.primitive.type) << ' ' << GraphPrinter::Format(v.primitive)
                               << '\n';
                return;
            case Value::Kind::Object:
                break;
        }
        const Object* o = g_.Find(v.objectId);
        // Expands only the first in-place appearance. Plain references, objects already printed
        // and ids not found in the graph all become arrows.
        if (v.inPlace && o != nullptr && !printed_.contains(o->id)) {
            PrintObject(*o, indent, label);
        } else {
            Indent(indent) << label << "-> #" << v.objectId << '\n';
        }
    }

    const Graph& g_;
    std::ostringstream out_;
    std::set<std::int32_t> printed_;
};

}  // namespace

std::string GraphPrinter::Print(const Graph& graph) {
    // A new Printer for each call starts with empty output and an empty printed_; it refers to the
    // graph without copying it.
    return Printer(graph).Run();
}

std::string GraphPrinter::Format(const Primitive& p) {
    // Ample for both formats below: the longest double, such as -1.7976931348623157e+308, takes 24
    // characters.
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
        // Nine significant digits are enough to get the same float back, at the price of showing
        // 0.1f as 0.100000001. A double needs seventeen, used below.
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*f));
        return text;
    }
    if (const double* d = std::get_if<double>(&p.value)) {
        std::snprintf(text, sizeof text, "%.17g", *d);
        return text;
    }
    // Text is the one alternative left in the variant, so Char and Decimal values both come out in
    // quotes.
    return Quote(std::get<std::string>(p.value));
}

std::string GraphPrinter::Quote(const std::string& text) {
    std::string s = "\"";
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for
        // control characters below. As unsigned they reach the last branch, which keeps UTF-8 text
        // unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (u < 0x20 || u == 0x7F) {
            char esc[8];
            // Always two hex digits, so a line feed becomes \x0a and each printed entry stays on
            // its own line.
            std::snprintf(esc, sizeof esc, "\\x%02x", u);
            s += esc;
        } else {
            s += c;
        }
    }
    s += '"';
    return s;
}

}  // namespace Mellop::Core::Nrbf
