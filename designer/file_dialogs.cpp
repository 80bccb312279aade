// The four file dialogs as tables of records, and the operations behind them: Load and Add read
// and check a whole file before the edited list changes; Save and Export replace their target
// only once the whole file is written. Every failure gives the error sound.
#include "designer/file_dialogs.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "designer/undo.h"
#include "engine/builders.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "files/atomic_write.h"
#include "files/object_list_file.h"
#include "files/source_export.h"
#include "lists/store.h"
#include "platform/colours.h"
#include "platform/system.h"
#include "platform/text.h"

namespace designer {

namespace {

using engine::ActionResult;
using engine::Box;
using engine::Record;
using engine::Ref;

constexpr uint16_t kLabelStatus = 0x010C;
constexpr uint16_t kFieldStatus = 0x000D;
constexpr uint16_t kButtonStatus = 0x002D;
constexpr uint16_t kEscShortcut = 0x0007;
// A file-name field holds 63 characters, the last of which gives way to the terminator.
constexpr size_t kLongestFileName = 62;

enum class Kind { Label, NameField, HeaderField, Ok, Cancel };
struct Item {
    Kind kind;
    Box box;
    uint16_t length;  // the fields' EditBox length
    std::string_view text;
};

// Labels: PanelBox, frame 0, centred both ways. Fields: EditBox, frame 2. Buttons: NormalButton;
// OK has no shortcut, Cancel has Esc.
// clang-format off
constexpr Item kLoadItems[] = {
    {Kind::Label,       {230, 210, 370, 226},  0, "Enter file to load:"},
    {Kind::NameField,   {230, 230, 370, 241}, 63, "lista1.obl"},
    {Kind::Ok,          {240, 250, 290, 266},  0, "Load"},
    {Kind::Cancel,      {310, 250, 360, 266},  0, "Cancel"},
};
constexpr Item kAddItems[] = {
    {Kind::Label,       {230, 210, 370, 226},  0, "Enter file to Load:"},
    {Kind::NameField,   {230, 230, 370, 241}, 63, "lista1.obl"},
    {Kind::Ok,          {240, 250, 290, 266},  0, "Load"},
    {Kind::Cancel,      {310, 250, 360, 266},  0, "Cancel"},
};
constexpr Item kSaveItems[] = {
    {Kind::Label,       {230, 210, 370, 221},  0, "Enter file name:"},
    {Kind::NameField,   {230, 225, 370, 236}, 63, "lista1.obl"},
    {Kind::Label,       {230, 240, 370, 251},  0, "Header:"},
    {Kind::HeaderField, {230, 255, 370, 266}, 50, "ObjectList1"},
    {Kind::Ok,          {240, 270, 290, 286},  0, "Save"},
    {Kind::Cancel,      {310, 270, 360, 286},  0, "Cancel"},
};
constexpr Item kExportItems[] = {
    {Kind::Label,       {230, 210, 370, 221},  0, "Enter file name:"},
    {Kind::NameField,   {230, 225, 370, 236}, 63, "tmp.asm"},
    {Kind::Label,       {230, 240, 370, 251},  0, "Header:"},
    {Kind::HeaderField, {230, 255, 370, 266}, 50, "ObjectList1"},
    {Kind::Ok,          {240, 270, 290, 286},  0, "Export"},
    {Kind::Cancel,      {310, 270, 360, 286},  0, "Cancel"},
};
// clang-format on

// The two questions: a label whose text is set before each showing, and buttons that leave
// their answer. The first button has the focus and is the default (Enter); the last takes Esc.
enum class Answer : uint8_t { Save, Discard, Cancel, Yes, No };
struct QuestionItem {
    Box box;
    uint16_t shortcut;  // 0 for the label
    std::string_view text;
    Answer answer;
};
constexpr size_t kQuestionTextBytes = 100;  // the label's room for its text
// clang-format off
constexpr QuestionItem kSaveChangesItems[] = {
    {{130, 210, 510, 226}, 0,            "",         Answer::Cancel},
    {{150, 240, 230, 256}, 0x0273,       "&Save",    Answer::Save},     // Alt+S
    {{280, 240, 360, 256}, 0x0264,       "&Discard", Answer::Discard},  // Alt+D
    {{410, 240, 490, 256}, kEscShortcut, "Cancel",   Answer::Cancel},
};
constexpr QuestionItem kReplaceItems[] = {
    {{130, 210, 510, 226}, 0,            "",         Answer::No},
    {{200, 240, 280, 256}, 0x0279,       "&Yes",     Answer::Yes},      // Alt+Y
    {{360, 240, 440, 256}, kEscShortcut, "No",       Answer::No},
};
constexpr QuestionItem kRecoverItems[] = {
    {{130, 210, 510, 226}, 0,            "",         Answer::No},
    {{200, 240, 280, 256}, 0x0272,       "&Recover", Answer::Yes},      // Alt+R
    {{360, 240, 440, 256}, kEscShortcut, "Discard",  Answer::No},
};
// clang-format on

// Windows in draw_window's convention: column, row, width, height.
struct Window {
    uint16_t x, y, w, h;
};
constexpr Window kLoadWindow = {210, 200, 180, 80};      // Load and Add
constexpr Window kSaveWindow = {210, 200, 180, 100};     // Save and Export
constexpr Window kQuestionWindow = {120, 200, 400, 70};  // the two questions

std::vector<uint8_t> make_item(const Item& item) {
    switch (item.kind) {
        case Kind::Label:
            return engine::make_panel_box({item.box, kLabelStatus, engine::no_action()}, 0, 5,
                                          item.text);
        case Kind::NameField:
        case Kind::HeaderField:
            return engine::make_edit_box({item.box, kFieldStatus, engine::no_action()}, 2,
                                         item.length, item.text);
        case Kind::Ok: {
            const Ref routine = engine::end_accepted_action();
            return engine::make_normal_button({item.box, kButtonStatus, routine}, routine,
                                              item.text);
        }
        case Kind::Cancel: {
            const Ref routine = engine::end_cancelled_action();
            return engine::make_normal_button({item.box, kButtonStatus, routine, kEscShortcut},
                                              routine, item.text);
        }
    }
    return {};
}

// One dialog's records and list, with its file-name field, header field (if any) and OK button.
struct Dialog {
    std::vector<Ref> items;
    Ref list = 0;
    Ref name_field = 0;
    Ref header_field = 0;
    Ref ok = 0;

    void build(engine::Arena& arena, std::span<const Item> table) {
        items.clear();
        name_field = header_field = ok = 0;
        for (const Item& item : table) {
            const Ref ref = arena.add(make_item(item));
            items.push_back(ref);
            if (item.kind == Kind::NameField) name_field = ref;
            if (item.kind == Kind::HeaderField) header_field = ref;
            if (item.kind == Kind::Ok) ok = ref;
        }
        list = arena.add_list(items);
    }
    std::span<uint8_t> name() const { return Record(name_field).edit_buffer(); }
    std::span<uint8_t> header() const { return Record(header_field).edit_buffer(); }
};

Answer g_answer = Answer::Cancel;

ActionResult answer_button(Record button);

// One question's records: the label, the buttons and the answer of each.
struct Question {
    std::vector<Ref> items;
    std::vector<Answer> answers;
    Ref list = 0;

    void build(engine::Arena& arena, std::span<const QuestionItem> table) {
        items.clear();
        answers.clear();
        const Ref routine = engine::register_action(&answer_button);
        for (const QuestionItem& item : table) {
            const bool label = item.shortcut == 0;
            items.push_back(arena.add(
                label
                    ? engine::make_panel_box({item.box, kLabelStatus, engine::no_action()}, 0, 5,
                                             std::string(kQuestionTextBytes, ' '))
                    : engine::make_normal_button({item.box, kButtonStatus, routine, item.shortcut},
                                                 routine, item.text)));
            answers.push_back(item.answer);
        }
        list = arena.add_list(items);
    }
};

struct FileDialogs {
    engine::Arena file_arena{engine::kSegmentFileDialogs, 2560};
    engine::Arena export_arena{engine::kSegmentExportDialog, 512};
    Dialog load, add, save, export_list;
    Question save_changes, replace, recover;

    FileDialogs() { build(); }
    void build() {
        file_arena.clear();
        export_arena.clear();
        load.build(file_arena, kLoadItems);
        add.build(file_arena, kAddItems);
        save.build(file_arena, kSaveItems);
        export_list.build(export_arena, kExportItems);
        save_changes.build(file_arena, kSaveChangesItems);
        replace.build(file_arena, kReplaceItems);
        recover.build(file_arena, kRecoverItems);
    }
};

FileDialogs& dialogs() {
    static FileDialogs built;
    return built;
}

ActionResult answer_button(Record button) {
    for (const Question* q : {&dialogs().save_changes, &dialogs().replace, &dialogs().recover}) {
        for (size_t i = 0; i < q->items.size(); ++i) {
            if (q->items[i] == button.ref()) g_answer = q->answers[i];
        }
    }
    return ActionResult::EndAccepted;
}

// The label's text: the words around the name, the name cut with "..." where the whole would
// not fit the label in the current font.
void set_question_text(const Question& q, std::string_view before, std::string name,
                       std::string_view after) {
    Record label(q.items.front());
    std::span<uint8_t> room = label.bytes().subspan(engine::field::panel_text);
    const uint16_t width = uint16_t(label.x2() - label.x1() - 8);
    std::string text;
    for (;;) {
        text = std::string(before) + name + std::string(after);
        if (text.size() < room.size() &&
            platform::measure_text(reinterpret_cast<const uint8_t*>(text.data()),
                                   uint16_t(text.size())) <= width)
            break;
        if (name.size() <= 3) break;
        name = "..." + name.substr(4);  // keep the end, which names the file
    }
    text.resize(std::min(text.size(), room.size() - 1));
    std::copy(text.begin(), text.end(), room.begin());
    room[text.size()] = 0;
}

// Shows the question over whatever is on the screen and runs it; its answer (the last button's
// when the dialog ends otherwise).
Answer ask(const Question& q) {
    engine::push_engine_context(kQuestionWindow.x, kQuestionWindow.y, kQuestionWindow.w,
                                kQuestionWindow.h);
    engine::draw_window(kQuestionWindow.x, kQuestionWindow.y, kQuestionWindow.w, kQuestionWindow.h,
                        platform::colour_scheme().face);
    for (size_t i = 1; i < q.items.size(); ++i)
        Record(q.items[i]).set_flag(engine::Pritisnut, false);
    g_answer = q.answers.back();
    engine::set_default_object(q.items[1]);
    engine::set_focus_object(q.items[1]);
    engine::draw_list(q.list);
    engine::run_dialog(q.list);
    engine::pop_engine_context();
    return g_answer;
}

void copy_field(std::span<const uint8_t> from, std::span<uint8_t> to) {
    std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
}

// A name cut short by an earlier use shows and edits as it was typed.
void zeros_to_spaces(std::span<uint8_t> field) {
    std::replace(field.begin(), field.end(), uint8_t(0), uint8_t(' '));
}

// The file name: the field's text up to its first space, ended there by a zero byte written into
// the field; when the whole field is text, its last character gives way to the zero, so at most
// 62 characters are used.
std::string take_file_name(std::span<uint8_t> field) {
    if (field.empty()) return {};
    size_t end = 0;
    while (end + 1 < field.size() && field[end] != ' ' && field[end] != 0) ++end;
    field[end] = 0;
    return std::string(field.begin(), field.begin() + ptrdiff_t(end));
}

// A name given on the command line that a field cannot hold as it is (a space, a character the
// dialogs' font lacks, more than 62 characters) and what the fields show of it: a field that
// still shows exactly that stands for the whole name (Load, Add, Save and Export then use it).
std::string g_whole_name, g_shown_name;

// What a field can show of a name: each character beyond ASCII (one UTF-8 sequence) and each
// control character as '?', the rest as it is, cut to the longest name a field uses.
std::string shown_form(std::string_view name) {
    std::string shown;
    for (size_t i = 0; i < name.size() && shown.size() < kLongestFileName; ++i) {
        const auto c = uint8_t(name[i]);
        if (c >= 0x80) {
            while (i + 1 < name.size() && (uint8_t(name[i + 1]) & 0xC0) == 0x80) ++i;
        }
        shown += c >= 0x20 && c < 0x7F ? char(c) : '?';
    }
    return shown;
}

// True when the field shows exactly the shown form of the whole name (a zero the name's use
// wrote counting as the space it was).
bool shows_whole_name(std::span<const uint8_t> field) {
    if (g_whole_name.empty()) return false;
    for (size_t i = 0; i < field.size(); ++i) {
        const uint8_t shown = i < g_shown_name.size() ? uint8_t(g_shown_name[i]) : ' ';
        if ((field[i] == 0 ? ' ' : field[i]) != shown) return false;
    }
    return true;
}

// The file a field names: the whole name while it shows that, else the typed name.
std::string file_name_in(std::span<uint8_t> field) {
    return shows_whole_name(field) ? g_whole_name : take_file_name(field);
}

void open_window(const Window& w) {
    engine::push_engine_context(w.x, w.y, w.w, w.h);
    engine::draw_window(w.x, w.y, w.w, w.h, platform::colour_scheme().face);
}

// Shows the dialog in the open window and runs it; true when it was accepted.
bool run(const Dialog& dialog) {
    zeros_to_spaces(dialog.name());
    engine::set_default_object(dialog.ok);
    engine::set_focus_object(dialog.name_field);
    engine::draw_list(dialog.list);
    return !engine::run_dialog(dialog.list);
}

// Reads and checks the whole file; none when it cannot be read or is no object-list file that
// fits into max_objects slots, with problem saying why.
std::optional<files::ListImage> read_list_file(const std::string& name, size_t max_objects,
                                               std::string& problem) {
    errno = 0;
    std::optional<std::vector<uint8_t>> bytes = files::read_whole_file(name);
    if (!bytes) {
        if (name.empty()) {
            problem = "no file name";
        } else if (errno != 0) {
            // A FIFO or a device is named as such, not by the errno the refusal leaves.
            const std::string_view refused = platform::host().file_refusal();
            problem = "cannot be opened: " +
                      (refused.empty() ? std::string(std::strerror(errno)) : std::string(refused));
        } else {
            problem = "is longer than any object-list file (at most " +
                      std::to_string(files::kLargestFileBytes) + " bytes)";
        }
        return std::nullopt;
    }
    if (errno != 0) {
        // A read that failed (a folder opens, but gives no bytes) is no short file.
        problem = std::string("cannot be read: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::optional<files::ListImage> image = files::check_file_image(*bytes, max_objects);
    if (!image) problem = files::file_image_fault(*bytes, max_objects);
    return image;
}

// The dialog's path: the error sound is the only signal.
std::optional<files::ListImage> read_list_file(const Dialog& dialog, size_t max_objects) {
    std::string problem;
    std::optional<files::ListImage> image =
        read_list_file(file_name_in(dialog.name()), max_objects, problem);
    if (!image) platform::error_sound();
    return image;
}

// The file the title names (window_title_state): the Save dialog's name as it was when a list
// was last loaded or saved, zero bytes before that. A name typed for a Save or Load that failed
// stays out of it, whatever undo and redo later give back.
uint8_t g_title_name[kLongestFileName + 1] = {};

void title_follows_the_save_name() {
    std::span<const uint8_t> name = current_file_name();
    std::fill(std::begin(g_title_name), std::end(g_title_name), uint8_t(0));
    if (shows_whole_name(name)) {
        std::copy(g_shown_name.begin(), g_shown_name.end(), std::begin(g_title_name));
        show_window_title();
        return;
    }
    for (size_t i = 0; i < name.size() && i < kLongestFileName; ++i) {
        if (name[i] == ' ' || name[i] == 0) break;
        g_title_name[i] = name[i];
    }
    show_window_title();
}

// What Load does once its dialog was accepted with a name in the Load dialog's field: the save
// name follows even when the file then fails. Empty, or what is wrong with the file.
std::string load_from_field(FileDialogs& d, bool sound_on_failure) {
    copy_field(d.load.name(), d.save.name());
    std::string problem;
    std::optional<files::ListImage> image =
        read_list_file(file_name_in(d.load.name()), lists::kSlotCount, problem);
    if (image) {
        copy_field(image->header, d.save.header());
        if (!files::take_into_store(*image, files::Take::Replace))
            problem = "does not fit into the store";
    }
    if (!problem.empty()) {
        if (sound_on_failure) platform::error_sound();
        return problem;
    }
    mark_saved();
    title_follows_the_save_name();
    return {};
}

// True when the file was written.
bool write_or_sound(const std::string& name, std::span<const uint8_t> bytes) {
    if (files::write_file_replacing(name, bytes)) return true;
    platform::error_sound();
    return false;
}

std::string title_name() {
    return std::string(std::begin(g_title_name),
                       std::find(std::begin(g_title_name), std::end(g_title_name), 0));
}

// The target of the last export of this run, which a new export may replace without asking.
std::string g_last_export;

bool exists(const std::string& name) {
    platform::Host& host = platform::host();
    const platform::FileHandle handle = host.file_open_read(name);
    if (handle < 0) return false;
    host.file_close(handle);
    return true;
}

// True when writing name may go on: it does not exist yet, it is the file given as own (the
// list's own file, the last export), or the user answered Yes to "Replace name?".
bool may_replace(const std::string& name, const std::string& own) {
    if (name.empty() || !exists(name)) return true;
    if (!own.empty() && platform::host().file_same(name, own)) return true;
    const Question& q = dialogs().replace;
    set_question_text(q, "Replace ", name, "?");
    return ask(q) == Answer::Yes;
}

// The Save dialog in its open window, until it is cancelled or a file was written (No to
// "Replace name?" shows it again with the name). True when the list was saved.
bool save_in_open_window(FileDialogs& d) {
    while (run(d.save)) {
        const std::string name = file_name_in(d.save.name());
        if (!may_replace(name, own_file_name())) continue;
        std::vector<uint8_t> image = files::edited_list_file_image(d.save.header());
        if (!write_or_sound(name, image)) return false;
        mark_saved();
        title_follows_the_save_name();
        return true;
    }
    return false;
}

bool save_through_dialog() {
    FileDialogs& d = dialogs();
    open_window(kSaveWindow);
    const bool saved = save_in_open_window(d);
    engine::pop_engine_context();
    return saved;
}

}  // namespace

bool run_load_dialog() {
    FileDialogs& d = dialogs();
    open_window(kLoadWindow);
    bool loaded = false;
    if (run(d.load)) loaded = load_from_field(d, true).empty();
    engine::pop_engine_context();
    return loaded;
}

bool run_add_dialog() {
    FileDialogs& d = dialogs();
    open_window(kLoadWindow);
    bool added = false;
    if (run(d.add)) {
        std::optional<files::ListImage> image = read_list_file(d.add, files::free_slot_count());
        if (image) added = files::take_into_store(*image, files::Take::Append);
    }
    engine::pop_engine_context();
    return added;
}

void run_save_dialog() {
    save_through_dialog();
}

void run_export_dialog() {
    FileDialogs& d = dialogs();
    open_window(kSaveWindow);
    // The export offers the current header; its edits stay in the Export dialog.
    copy_field(d.save.header(), d.export_list.header());
    while (run(d.export_list)) {
        const std::string name = file_name_in(d.export_list.name());
        if (!may_replace(name, g_last_export)) continue;
        std::vector<uint8_t> text = files::export_source(
            files::edited_list_slots(), d.export_list.header(), platform::read_date_time());
        if (write_or_sound(name, text)) g_last_export = name;
        break;
    }
    engine::pop_engine_context();
}

bool settle_unsaved_changes() {
    if (!unsaved()) return true;
    FileDialogs& d = dialogs();
    const std::string own = title_name();
    set_question_text(d.save_changes, "Save changes to ", own.empty() ? "the new list" : own, "?");
    switch (ask(d.save_changes)) {
        case Answer::Save:
            if (own.empty()) return save_through_dialog();
            if (!write_or_sound(own_file_name(), files::edited_list_file_image(d.save.header())))
                return false;
            mark_saved();
            return true;
        case Answer::Discard:
            return true;
        default:
            return false;
    }
}

bool ask_to_recover(std::string_view when) {
    const Question& q = dialogs().recover;
    set_question_text(q, "Recover the unsaved list from ", std::string(when), "?");
    return ask(q) == Answer::Yes;
}

std::string own_file_name() {
    // The whole name where the title shows only what the field can of it.
    const std::string shown = title_name();
    return !g_whole_name.empty() && shown == g_shown_name ? g_whole_name : shown;
}

void take_recovered_name(std::string_view name) {
    std::fill(std::begin(g_title_name), std::end(g_title_name), uint8_t(0));
    std::span<uint8_t> field = current_file_name();
    if (fits_file_name_field(name)) {
        std::fill(field.begin(), field.end(), uint8_t(' '));
        std::copy(name.begin(), name.end(), field.begin());
        std::copy(name.begin(), name.end(), std::begin(g_title_name));
    }
    show_window_title();
}

std::span<uint8_t> current_file_name() {
    return dialogs().save.name();
}

std::span<uint8_t> current_header_name() {
    return dialogs().save.header();
}

std::string load_named_list(std::string_view name) {
    if (name.empty()) return "cannot be opened: the name is empty";
    // A name the field cannot hold shows as what it can; the field then stands for it.
    const bool fits = fits_file_name_field(name);
    g_whole_name = fits ? std::string() : std::string(name);
    g_shown_name = fits ? std::string(name) : shown_form(name);
    FileDialogs& d = dialogs();
    std::span<uint8_t> field = d.load.name();
    std::fill(field.begin(), field.end(), uint8_t(' '));
    std::copy(g_shown_name.begin(), g_shown_name.end(), field.begin());
    return load_from_field(d, false);
}

bool fits_file_name_field(std::string_view name) {
    return !name.empty() && name.size() <= kLongestFileName &&
           std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

std::string window_title() {
    const std::string name = title_name();
    return std::string(name.empty() ? "ZEMOKAR" : "ZEMOKAR - " + name) + (unsaved() ? " *" : "");
}

void show_window_title() {
    platform::set_window_title(window_title());
}

std::span<uint8_t> window_title_state() {
    return g_title_name;
}

void reset_file_dialogs() {
    dialogs().build();
    std::fill(std::begin(g_title_name), std::end(g_title_name), uint8_t(0));
    g_whole_name.clear();
    g_shown_name.clear();
    g_last_export.clear();
}

}  // namespace designer
