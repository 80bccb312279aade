// Stand-in: the selection is the objects last given to select_objects that are still in the
// edited list; with none, the object the arrow keys act on (the one last pressed or made) is
// the selection of one.
#include "designer/selection.h"

#include <algorithm>

#include "designer/nudge.h"
#include "lists/store.h"

namespace designer {

namespace {
std::vector<engine::Ref>& chosen() {
    static std::vector<engine::Ref> refs;
    return refs;
}
}  // namespace

std::vector<engine::Ref> selected_objects() {
    const std::vector<engine::Ref>& refs = chosen();
    std::vector<engine::Ref> in_list;
    for (int i = 0, n = lists::object_count(); i < n; ++i) {
        const engine::Ref ref = lists::object_at(i);
        if (std::find(refs.begin(), refs.end(), ref) != refs.end()) in_list.push_back(ref);
    }
    if (in_list.empty() && touched() != 0) in_list.push_back(touched());
    return in_list;
}

engine::Ref key_object() {
    const std::vector<engine::Ref> selected = selected_objects();
    const std::vector<engine::Ref>& refs = chosen();
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        if (std::find(selected.begin(), selected.end(), *it) != selected.end()) return *it;
    }
    return selected.empty() ? 0 : selected.back();
}

void select_objects(std::span<const engine::Ref> objects) {
    chosen().assign(objects.begin(), objects.end());
}

void clear_selection() {
    chosen().clear();
}

}  // namespace designer
