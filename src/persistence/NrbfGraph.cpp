/*
 * Answers queries on a decoded graph without changing it; a missing object or member comes back as
 * a null pointer.
 */
#include "persistence/NrbfGraph.h"

namespace Mellop::Core::Nrbf {

bool Object::VisitElements(std::int64_t count, const std::function<bool(const Value&)>& visit) const {
    // Too large a count is refused before the first visit, while a count of 0 succeeds without
    // any.
    if (count < 0 || count > length) {
        return false;
    }
    std::int64_t seen = 0;
    for (const ArraySlot& slot : slots) {
        // With slots {A, null x5} and count 3, visit gets A, null, null.
        for (std::int32_t i = 0; i < slot.count && seen < count; ++i, ++seen) {
            if (!visit(slot.value)) {
                return false;
            }
        }
        if (seen == count) {
            break;
        }
    }
    return seen == count;
}

const Object* Graph::Find(std::int32_t id) const {
    const auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

const Value* Graph::Member(const Object& o, std::string_view name) const {
    if (o.kind != Object::Kind::Class) {
        return nullptr;
    }
    const ClassLayout& layout = LayoutOf(o);
    // Bounded by both lists, so a name without a value counts as absent.
    for (std::size_t i = 0; i < layout.memberNames.size() && i < o.members.size(); ++i) {
        if (layout.memberNames[i] == name) {
            return &o.members[i];
        }
    }
    return nullptr;
}

}  // namespace Mellop::Core::Nrbf
