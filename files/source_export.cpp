// The source text of an export, line by line: the banner with its boxes, the list section, and
// each object's block with the lines its type's record needs.
#include "files/source_export.h"

#include <string>
#include <string_view>

#include "engine/pictures.h"
#include "engine/record.h"
#include "lists/builtin_lists.h"
#include "lists/store.h"

namespace files {

namespace {

using engine::Record;
namespace field = engine::field;

constexpr size_t kBoxInside = 75;  // characters between a box's two side bars
constexpr size_t kTextLimit = 100;
constexpr size_t kHeaderLimit = 50;

constexpr std::string_view kTitle = "ZEMOKAR object list source";
// clang-format off
constexpr std::string_view kCredits[] = {
    "Made by the ZEMOKAR project",
    "ZEMOKAR project, 2026",
};
constexpr std::string_view kContacts[] = {
    "Contacts:",
    "ZEMOKAR project",
    "Linux edition",
    "Reports: the project's tracker",
    "Source: the project repository",
    "Thank you for using it",
};
// clang-format on

constexpr std::string_view kRepeatComment = " ;ponavljajuca rutina (za \"press\" buttone)";
constexpr std::string_view kFrameComment = " ;vrsta okvira";

// The flag names in the order the status line names them.
struct FlagName {
    uint16_t flag;
    std::string_view name;
};
// clang-format off
constexpr FlagName kFlagOrder[] = {
    {engine::CrniOkvir, "CrniOkvir"},
    {engine::Aktivan,   "Aktivan"},
    {engine::Pritisnut, "Pritisnut"},
    {engine::Postoji,   "Postoji"},
    {engine::BSokvir,   "BSokvir"},
    {engine::BSinvert,  "BSinvert"},
    {engine::OneClick,  "OneClick"},
    {engine::ZaUdubiti, "ZaUdubiti"},
    {engine::NeZaKey,   "NeZaKey"},
};
// clang-format on

// The text is kept as bytes in a std::string: code page 437, no conversion.
class Text {
  public:
    void line(std::string_view text = {}) {
        out_.append(text);
        out_.append("\r\n");
    }
    std::vector<uint8_t> take() const { return {out_.begin(), out_.end()}; }

  private:
    std::string out_;
};

std::string repeated(uint8_t byte, size_t count) {
    return std::string(count, char(byte));
}

std::string box_edge(uint8_t left, uint8_t fill, uint8_t right) {
    return ";" + repeated(left, 1) + repeated(fill, kBoxInside) + repeated(right, 1);
}

// text padded with spaces to the box's inside; centred, or after a two-space indent.
std::string box_row(uint8_t bar, std::string_view text, bool centred) {
    const size_t room = kBoxInside - text.size();
    const size_t before = centred ? room / 2 : 2;
    return ";" + repeated(bar, 1) + std::string(before, ' ') + std::string(text) +
           std::string(room - before, ' ') + repeated(bar, 1);
}

std::string section_banner(std::string_view title) {
    return ";" + repeated(0xB0, 6) + repeated(0xB1, 6) + repeated(0xB2, 6) + repeated(0xDB, 5) +
           std::string(title) + repeated(0xDB, 5) + repeated(0xB2, 6) + repeated(0xB1, 6) +
           repeated(0xB0, 6);
}

std::string number(unsigned value) {
    return std::to_string(value);
}

// A name field: from its first character up to its first space, at most its width.
std::string name_of(std::span<const uint8_t> field, size_t width) {
    std::string name;
    for (size_t i = 0; i < field.size() && i < width && field[i] != ' '; ++i) {
        name.push_back(char(field[i]));
    }
    return name;
}

// A caption as a string operand: up to its zero, at most 100 characters. An apostrophe or a
// control byte is written as its number between quoted runs ('it',39,'s'): assemblers agree on
// that form, while a doubled apostrophe means the escape to some and two strings to others, and a
// CR or LF inside the quotes would break the line.
std::string quoted(std::span<const uint8_t> text) {
    std::string out;
    bool in_quotes = false;
    for (size_t i = 0; i < text.size() && i < kTextLimit && text[i] != 0; ++i) {
        const uint8_t c = text[i];
        const bool as_number = c == '\'' || c < 0x20;
        if (as_number) {
            if (in_quotes) out.push_back('\'');
            if (!out.empty()) out.push_back(',');
            out += number(c);
            in_quotes = false;
        } else {
            if (!in_quotes) {
                if (!out.empty()) out.push_back(',');
                out.push_back('\'');
            }
            out.push_back(char(c));
            in_quotes = true;
        }
    }
    if (in_quotes) out.push_back('\'');
    return out.empty() ? "''" : out;
}

}  // namespace

std::string status_names(uint16_t status) {
    std::string names;
    for (const FlagName& f : kFlagOrder) {
        if ((status & f.flag) == 0) continue;
        if (!names.empty()) names.push_back('+');
        names.append(f.name);
    }
    // A status without any named flag still assembles to its word.
    return names.empty() ? "0" : names;
}

namespace {

void type_lines(Text& text, Record r, const std::string& routine) {
    const std::string repeat_line = " Addr " + routine + std::string(kRepeatComment);
    const std::string frame_line = " dw " + number(r.frame_type()) + std::string(kFrameComment);
    switch (r.type()) {
        case engine::ArrayBox:
            text.line(frame_line);
            break;
        case engine::PanelBox:
            text.line(frame_line);
            text.line(" db " + number(r.alignment()));
            text.line(" db " + number(r.u8(field::alignment + 1)));
            text.line(" db " + quoted(r.text_at(field::panel_text)) + ",0");
            break;
        case engine::EditBox:
            text.line(frame_line);
            text.line(" dw " + number(r.length()));
            text.line(" dw 0");
            text.line(" db " + number(r.length()) + " dup(' ')");
            break;
        case engine::SpriteButton:
            text.line(repeat_line);
            text.line(" Addr ;ovdje upisati ime sprite-a");
            break;
        case engine::CheckBoxKruzic:
            text.line(" db 0");
            text.line(" Addr  ;ovdje upisati iduci CheckBoxKruzic u \"lancu\"");
            text.line(" db " + quoted(r.text_at(field::round_text)) + ",0");
            break;
        case engine::CheckBoxKvadratic:
            text.line(" db 0");
            text.line(" db " + quoted(r.text_at(field::square_text)) + ",0");
            break;
        case engine::BitmapButton:
            text.line(repeat_line);
            text.line(" Addr " +
                      std::string(engine::named_picture_name(r.u16(field::bitmap_index))));
            break;
        case engine::HorizontalScrollBar:
        case engine::VerticalScrollBar:
            text.line(repeat_line);
            text.line(" dw " + number(r.range()) + " ;ukupan raspon");
            text.line(" dw " + number(r.visible()) + " ;koji dio raspona se prikazuje");
            text.line(" dw " + number(r.position()) + " ;pozicija u rasponu");
            break;
        case engine::ListBox:
            text.line(" Addr  ;ovdje upisati listu");
            text.line(" dw " + number(r.first_row()) + " ;relativni red za prikaz");
            text.line(" dw " + number(r.current_row()) + " ;pozicija (na kojem je retku)");
            text.line(" dw " + number(r.total_rows()) + " ;ukupan broj redova u listi");
            text.line(" dw " + number(r.visible_rows()) + " ;redova za ispis (visina liste)");
            break;
        default:  // NormalButton, and any type the designer does not know
            text.line(repeat_line);
            text.line(" db " + quoted(r.text_at(field::button_text)) + ",0");
            break;
    }
}

void object_block(Text& text, const SlotImage& object) {
    SlotImage copy = object;  // a record view needs writable bytes; nothing is written
    std::span<const uint8_t> slot(copy);
    Record r = Record::over(std::span<uint8_t>(copy).subspan(lists::kRecordOffset));
    const std::string name =
        name_of(slot.subspan(lists::kNameOffset, lists::kNameBytes), lists::kNameBytes);
    const std::string shortcut =
        name_of(slot.subspan(lists::kShortcutTextOffset, lists::kShortcutTextBytes),
                lists::kShortcutTextBytes);
    const std::string routine =
        name_of(slot.subspan(lists::kRoutineNameOffset, lists::kRoutineNameBytes),
                lists::kRoutineNameBytes);
    const std::string_view type = lists::type_name(r.type());

    text.line(name + ":");
    text.line(" dw " + (type.empty() ? number(r.type()) : std::string(type)));
    text.line(" dw " + status_names(r.status()));
    text.line(" dw " + number(r.x1()) + "," + number(r.y1()) + "," + number(r.x2()) + "," +
              number(r.y2()));
    text.line(" Addr " + routine);
    text.line(" dw " + shortcut + " ;shortcut key");
    type_lines(text, r, routine);
}

void banner(Text& text, const platform::LocalTime& when) {
    text.line(box_edge(0xD5, 0xCD, 0xB8));
    text.line(box_row(0xB3, kTitle, true));
    text.line(box_edge(0xC0, 0xC4, 0xD9));
    text.line(";         Date of creation: " + number(unsigned(when.day)) + "." +
              number(unsigned(when.month)) + "." + number(unsigned(when.year)) + "." +
              "      Time of creation: " + number(unsigned(when.hour)) + ":" +
              number(unsigned(when.minute)));
    text.line();
    text.line(box_edge(0xC9, 0xCD, 0xBB));
    for (std::string_view credit : kCredits) text.line(box_row(0xBA, credit, true));
    text.line(box_edge(0xC7, 0xC4, 0xB6));
    for (std::string_view contact : kContacts) text.line(box_row(0xBA, contact, false));
    text.line(box_edge(0xC8, 0xCD, 0xBC));
    text.line();
}

}  // namespace

std::vector<uint8_t> export_source(std::span<const SlotImage> objects,
                                   std::span<const uint8_t> header,
                                   const platform::LocalTime& when) {
    Text text;
    banner(text, when);
    text.line(section_banner("  O B J E C T    L I S T  "));
    text.line();
    text.line(name_of(header, kHeaderLimit) + ":");
    text.line();
    for (const SlotImage& object : objects) {
        text.line(" Addr " + name_of(std::span<const uint8_t>(object).subspan(lists::kNameOffset,
                                                                              lists::kNameBytes),
                                     lists::kNameBytes));
    }
    text.line(" dd 0");
    text.line();
    text.line(section_banner("  O B J E C T    D A T A  "));
    text.line();
    for (const SlotImage& object : objects) {
        object_block(text, object);
        text.line();
    }
    return text.take();
}

std::vector<uint8_t> export_object_block(const SlotImage& object) {
    Text text;
    object_block(text, object);
    return text.take();
}

}  // namespace files
