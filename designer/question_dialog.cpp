// The question dialog: a label whose text (held in its record) is rewritten at each asking, and
// two buttons.
#include "designer/question_dialog.h"

#include <algorithm>
#include <string>

#include "engine/builders.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "lists/store.h"
#include "platform/colours.h"
#include "platform/mouse.h"

namespace designer {

namespace {
using engine::Record;
using engine::Ref;

constexpr uint16_t kButtonStatus =
    engine::CrniOkvir | engine::Aktivan | engine::Postoji | engine::OneClick;           // 0x2d
constexpr uint16_t kLabelStatus = engine::Aktivan | engine::Postoji | engine::NeZaKey;  // 0x10c
constexpr uint16_t kX = kQuestionWindowX, kY = kQuestionWindowY;

struct QuestionDialog {
    engine::Arena arena{engine::kSegmentQuestionDialog, 512};
    Ref question = 0, yes = 0, no = 0, list = 0;

    QuestionDialog() {
        const Ref accept = engine::end_accepted_action(), cancel = engine::end_cancelled_action();
        // clang-format off
        question = arena.add(engine::make_panel_box({{kX + 10, kY + 10, kX + 230, kY + 26}, kLabelStatus}, 0, 5, std::string(kQuestionBytes, ' ')));
        yes      = arena.add(engine::make_normal_button({{kX + 40, kY + 34, kX + 110, kY + 50}, kButtonStatus, accept, 'y'}, accept, "&Yes"));
        no       = arena.add(engine::make_normal_button({{kX + 130, kY + 34, kX + 200, kY + 50}, kButtonStatus, cancel, 0x0007}, cancel, "&No"));  // Esc
        // clang-format on
        list = arena.add_list({question, yes, no});
    }
};

QuestionDialog& dialog() {
    static QuestionDialog d;
    return d;
}

// N also answers No: the engine's shortcut search finds one shortcut an object, so N is taken
// here before the search.
bool no_key(uint16_t key) {
    const uint8_t code = uint8_t(key & 0xFF);
    return (key & 0x0600) == 0 && (code == 'n' || code == 'N');
}
}  // namespace

bool ask_yes_no(std::string_view question, uint8_t work_area_colour) {
    QuestionDialog& d = dialog();
    // The label's text is held in the record; its room was made for kQuestionBytes.
    const std::span<uint8_t> text = engine::resolve(d.question).subspan(engine::field::panel_text);
    const size_t n = std::min(question.size(), kQuestionBytes);
    std::fill(text.begin(), text.begin() + kQuestionBytes, 0);
    std::copy(question.begin(), question.begin() + std::ptrdiff_t(n), text.begin());
    Record(d.yes).set_flag(engine::Pritisnut, false);
    Record(d.no).set_flag(engine::Pritisnut, false);
    platform::hide_pointer();
    engine::draw_window(kQuestionWindowX, kQuestionWindowY, kQuestionWindowW, kQuestionWindowH,
                        platform::colour_scheme().face);
    platform::show_pointer();
    engine::set_default_object(d.yes);
    engine::set_focus_object(d.yes);
    engine::draw_list(d.list);
    engine::EngineState& state = engine::state();
    const auto filter = state.key_filter;
    state.key_filter = no_key;
    const bool cancelled = engine::run_dialog(d.list);
    state.key_filter = filter;
    platform::hide_pointer();
    engine::fill_rectangle(kQuestionWindowX, kQuestionWindowY, kQuestionWindowW, kQuestionWindowH,
                           work_area_colour);
    platform::show_pointer();
    engine::draw_list(lists::edited_list());
    return !cancelled;
}

}  // namespace designer
