#include "engine/kinds.h"

#include <cstdio>

#include "engine/diagnostics.h"

namespace bh {

KindId Kinds::add(KindInfo info) {
    KindId id = find(info.name);
    if (id != kNoKind) {
        // The second class gets no kind: handing it the first one's id would
        // make create<Second>() hand out an entity of the first class.
        reportf(DiagLevel::Warning, "kinds", "kinds: '%s' registered twice; keeping the first\n",
                info.name.c_str());
        return kNoKind;
    }
    info.id = static_cast<KindId>(kinds.size());
    byName[info.name] = info.id;
    kinds.push_back(std::move(info));
    resolved = false;
    return kinds.back().id;
}

KindId Kinds::find(const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? kNoKind : it->second;
}

void Kinds::resolve() {
    if (resolved) return;
    const size_t n = kinds.size();
    for (const auto& [kind, most] : pendingLimits)
        if (*kind >= 0 && (size_t)*kind < kinds.size()) kinds[(size_t)*kind].maxPlaced = most;
    for (KindInfo& k : kinds) {
        k.parent = k.parentId ? *k.parentId : kNoKind;
        if (k.parentId && k.parent == kNoKind)
            reportf(DiagLevel::Warning, "kinds", "kinds: '%s' has unknown parent '%s'\n", k.name.c_str(),
                    k.parentName.c_str());
    }
    lineage.assign(n * n, 0);
    families.assign(n, {});
    roots.assign(n, kNoKind);
    for (size_t i = 0; i < n; ++i) {
        // Walk up the parents; a cycle stops after n steps.
        KindId a = static_cast<KindId>(i);
        for (size_t guard = 0; a != kNoKind && guard < n; ++guard) {
            lineage[i * n + static_cast<size_t>(a)] = 1;
            roots[i] = a;
            a = kinds[static_cast<size_t>(a)].parent;
        }
    }
    for (size_t a = 0; a < n; ++a)
        for (size_t k = 0; k < n; ++k)
            if (lineage[k * n + a]) families[a].push_back(static_cast<KindId>(k));
    resolved = true;
}

}  // namespace bh
