// The working copy and its start-up values.
#include "designer/working_copy.h"

#include "designer/builtin_lists.h"

namespace designer {

namespace {
WorkingCopy start_values() {
    WorkingCopy w;
    w.picture = bitmap_table_entry(4);  // ArrowPlus_data
    return w;
}
}  // namespace

WorkingCopy& working_copy() {
    static WorkingCopy copy = start_values();
    return copy;
}

void reset_working_copy() {
    working_copy() = start_values();
}

}  // namespace designer
