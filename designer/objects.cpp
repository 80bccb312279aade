// Creating and editing objects (being built).
#include "designer/objects.h"

#include "designer/work_area.h"

namespace designer {

void create_new_object() {
    redraw_work_area();
}
void open_properties(engine::Ref) {}

}  // namespace designer
