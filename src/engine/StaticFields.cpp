/*
 * Registration fills one map keyed by name; lookup and listing read it.
 */
#include "engine/StaticFields.h"

namespace engine {

std::map<std::string, StaticFields::Entry>& StaticFields::Table() {
    // Built on first use, so registration works even during static initialisation.
    static std::map<std::string, Entry> table;
    return table;
}

void StaticFields::Register(const std::string& name, Entry entry) {
    // A repeated name overwrites in place; pointers from Find stay valid.
    Table()[name] = std::move(entry);
}

const StaticFields::Entry* StaticFields::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> StaticFields::Names() {
    std::vector<std::string> names;
    // Map order yields sorted names.
    for (const auto& [name, entry] : Table()) {
        names.push_back(name);
    }
    return names;
}

}  // namespace engine
