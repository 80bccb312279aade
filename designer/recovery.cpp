// The recovery file: its bytes, this designer's file and lock in the state folder, the offer at
// start and the upkeep from the main loop.
#include "designer/recovery.h"

#include <algorithm>
#include <cstdio>

#include "designer/file_dialogs.h"
#include "designer/undo.h"
#include "files/atomic_write.h"
#include "lists/store.h"
#include "platform/state_files.h"
#include "platform/system.h"

namespace designer {

namespace {

// Keeps an unsaved list on disk under this process's id and, at a later start, offers the files
// whose lock can be taken, the sign that their designer is gone. start_recovery takes the lock and
// hooks up two callbacks: list_changed, which records that a write is due, and keep_recovery_file,
// which does the write once the delay is over. Both work on the one Recovery object and do nothing
// until started is set. recovery_image and read_recovery_image are the two halves of the format
// and must change together. end_recovery undoes the start and resets the state.
constexpr std::string_view kFirstLine = "ZEMOKAR recovery 1\n";
constexpr std::string_view kSuffix = ".recovery";
constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kDamagedSuffix = ".damaged";
// A change waits this long for the changes that follow it, so a run of them costs one write.
constexpr uint64_t kWriteDelayMs = 1000;
// The head's five lines are short; this bounds the read of a recovery file.
constexpr size_t kLargestHeadBytes = 512;

// The line ends added after time and name keep the fields apart in the sum: "ab" with "c" and "a"
// with "bc" would otherwise feed in the same bytes. The writer and the reader both call this, so a
// change here makes existing files fail their check.
uint32_t fnv1a(std::string_view time, std::string_view name, std::span<const uint8_t> bytes) {
    uint32_t h = 2166136261u;
    auto add = [&](uint8_t b) { h = (h ^ b) * 16777619u; };
    for (char c : time) add(uint8_t(c));
    add('\n');
    for (char c : name) add(uint8_t(c));
    add('\n');
    for (uint8_t b : bytes) add(b);
    return h;
}

// The text after prefix up to the line end, the position moved past it; none when the bytes
// at the position do not start with prefix or hold no line end.
std::optional<std::string> take_line(std::span<const uint8_t> bytes, size_t& at,
                                     std::string_view prefix) {
    // Needs at to be no larger than the size, or the unsigned subtraction wraps. This holds
    // because at moves only past a line end that was found; on failure it stays where it was.
    if (bytes.size() - at < prefix.size() ||
        !std::equal(prefix.begin(), prefix.end(), bytes.begin() + long(at)))
        return std::nullopt;
    const auto end = std::find(bytes.begin() + long(at + prefix.size()), bytes.end(), '\n');
    if (end == bytes.end()) return std::nullopt;
    std::string text(bytes.begin() + long(at + prefix.size()), end);
    at = size_t(end - bytes.begin()) + 1;
    return text;
}

std::string time_text() {
    const platform::LocalTime t = platform::read_date_time();
    char text[32];
    // Year first and zero-padded, so comparing two of these texts as strings also orders them by
    // time; offer_recovery sorts on that.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute);
    return text;
}

struct Recovery {
    bool started = false;
    std::string folder, path;
    int lock = -1;
    // The file is up to date when the two are equal. list_changed raises version;
    // keep_recovery_file brings written_version up to it.
    uint64_t version = 0, written_version = 0;
    uint64_t due_ms = 0;
    // Set once this process has written its file, so passes without unsaved changes do not ask for
    // a removal each time.
    bool file_there = false;
    bool unsaved = false;  // as the last change left the list
};

// One object for the whole process. end_recovery assigns over it in place, so references to it
// stay valid.
Recovery& recovery() {
    static Recovery r;
    return r;
}

std::vector<uint8_t> current_image() {
    const std::vector<uint8_t> list = files::edited_list_file_image(current_header_name());
    return recovery_image(time_text(), own_file_name(), list);
}

// After every change of the history: the signal's copy follows the list at once, the file a
// moment later.
void list_changed() {
    Recovery& r = recovery();
    if (!r.started) return;
    r.unsaved = unsaved();
    // Back at the saved state: the signal's copy is dropped at once, while the file itself goes at
    // the next keep_recovery_file.
    if (!r.unsaved) {
        platform::keep_for_termination({}, {});
        return;
    }
    // The delay starts only when nothing was waiting yet, so it must be tested before version goes
    // up. Changes at 0, 400 and 900 ms are all written at 1000 ms; restarting the delay each time
    // would put the write off for as long as the user keeps editing.
    if (r.version == r.written_version) r.due_ms = platform::host().now_ms() + kWriteDelayMs;
    ++r.version;
    platform::keep_for_termination(r.path, current_image());
}

// Takes a name that ends_with has already matched against kSuffix; a shorter one would wrap the
// length. "1234.recovery" gives "1234".
std::string pid_of(const std::string& recovery_name) {
    return recovery_name.substr(0, recovery_name.size() - kSuffix.size());
}

bool ends_with(const std::string& name, std::string_view suffix) {
    // Strictly longer, so a bare ".lock" with no process id before it does not match.
    // "1234.recovery.damaged" does not end in ".recovery", which keeps files set aside from being
    // offered again.
    return name.size() > suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A recovery file of a designer that is gone, its lock held while it is offered.
struct Left {
    std::string path, lock_path;
    int lock = -1;
    Recovered content;
};

// Each Left that holds a lock must come here once, since nothing else releases it. With
// remove_file false the recovery file stays for a later start.
void forget(Left& left, bool remove_file) {
    platform::Host& host = platform::host();
    if (remove_file) host.file_remove(left.path);
    // A file under this designer's own process id borrowed the running lock, which must stay held
    // until end_recovery.
    if (left.lock != recovery().lock) {
        host.file_remove(left.lock_path);
        platform::release_lock(left.lock);
    }
}

}  // namespace

std::vector<uint8_t> recovery_image(std::string_view time, std::string_view name,
                                    std::span<const uint8_t> list_file) {
    // Emptied before the sum is taken, so the check covers the text that is really written. A line
    // end left in would split the head and make the file unreadable.
    if (name.find('\n') != std::string_view::npos) name = {};
    if (time.find('\n') != std::string_view::npos) time = {};
    char check[16];
    std::snprintf(check, sizeof check, "%08x", fnv1a(time, name, list_file));
    std::string head(kFirstLine);
    head += "time " + std::string(time) + "\n";
    head += "name " + std::string(name) + "\n";
    head += "size " + std::to_string(list_file.size()) + "\n";
    head += "check " + std::string(check) + "\n\n";
    std::vector<uint8_t> out(head.begin(), head.end());
    out.insert(out.end(), list_file.begin(), list_file.end());
    return out;
}

std::optional<Recovered> read_recovery_image(std::span<const uint8_t> bytes, std::string& problem) {
    size_t at = 0;
    if (!take_line(bytes, at, kFirstLine.substr(0, kFirstLine.size() - 1))) {
        problem = "is no recovery file (it does not begin with \"ZEMOKAR recovery 1\")";
        return std::nullopt;
    }
    Recovered r;
    // Each line is looked for only if the one before was found, so the order is fixed and a single
    // test of the last result covers them all.
    std::optional<std::string> time = take_line(bytes, at, "time ");
    std::optional<std::string> name = time ? take_line(bytes, at, "name ") : std::nullopt;
    std::optional<std::string> size = name ? take_line(bytes, at, "size ") : std::nullopt;
    std::optional<std::string> check = size ? take_line(bytes, at, "check ") : std::nullopt;
    const bool blank = check && take_line(bytes, at, "").has_value();
    // At most nine digits, so stoul below can neither throw nor exceed 32 bits.
    if (!blank || size->empty() || size->size() > 9 ||
        size->find_first_not_of("0123456789") != std::string::npos) {
        problem = "has a damaged head (its time, name, size and check lines)";
        return std::nullopt;
    }
    const size_t expected = size_t(std::stoul(*size));
    const size_t there = bytes.size() - at;
    // Compared before the sum, so a truncated file gets its own message: with "size 100" and 60
    // bytes left, it "is cut short: its list needs 100 bytes, 60 are there".
    if (there != expected) {
        problem = there < expected ? "is cut short: its list needs " + *size + " bytes, " +
                                         std::to_string(there) + " are there"
                                   : "has " + std::to_string(there - expected) +
                                         " bytes more than its list of " + *size;
        return std::nullopt;
    }
    const std::span<const uint8_t> list = bytes.subspan(at);
    char sum[16];
    std::snprintf(sum, sizeof sum, "%08x", fnv1a(*time, *name, list));
    if (*check != sum) {
        problem = "does not match its check (its content was changed or damaged)";
        return std::nullopt;
    }
    // A matching sum shows only that the bytes are those that were summed; they must still parse
    // as an object list.
    std::optional<files::ListImage> image = files::check_file_image(list, lists::kSlotCount);
    if (!image) {
        problem = "holds no object list: it " + files::file_image_fault(list);
        return std::nullopt;
    }
    r.time = *time;
    r.name = *name;
    r.list = std::move(*image);
    return r;
}

void start_recovery(RecoveryReport report) {
    Recovery& r = recovery();
    if (r.started) return;
    r.folder = platform::state_folder();
    if (r.folder.empty()) {
        if (report) report("no folder for the recovery file (set HOME or XDG_STATE_HOME)");
        return;
    }
    const std::string own = r.folder + "/" + std::to_string(platform::process_id());
    r.lock = platform::take_lock(own + std::string(kLockSuffix));
    // On this early return path is still empty and started false, so the other functions here do
    // nothing.
    if (r.lock < 0) {
        if (report) report(r.folder + ": the recovery file's lock cannot be taken");
        return;
    }
    r.path = own + std::string(kSuffix);
    r.started = true;
    on_history_change(&list_changed);
    // Kept in every wait, so an open dialog does not hold a due write back.
    platform::set_idle_work(&keep_recovery_file);
}

bool offer_recovery(RecoveryReport report) {
    Recovery& r = recovery();
    if (!r.started) return false;
    platform::Host& host = platform::host();
    std::vector<Left> offers;
    const std::vector<std::string> names = platform::folder_names(r.folder);
    for (const std::string& name : names) {
        // A lock whose designer is gone and left no recovery file is only in the way.
        if (!ends_with(name, kLockSuffix)) continue;
        const std::string pid = name.substr(0, name.size() - kLockSuffix.size());
        // With a recovery file beside it, the lock is left to the second loop, which needs it.
        if (std::find(names.begin(), names.end(), pid + std::string(kSuffix)) != names.end())
            continue;
        const std::string path = r.folder + "/" + name;
        const int lock = path == r.folder + "/" + std::to_string(platform::process_id()) +
                                     std::string(kLockSuffix)
                             ? -1
                             : platform::take_lock(path);
        // Either this designer's own lock or one held by a running designer that has no recovery
        // file at the moment.
        if (lock < 0) continue;
        // Removed while still held, as in forget.
        host.file_remove(path);
        platform::release_lock(lock);
    }
    for (const std::string& name : names) {
        if (!ends_with(name, kSuffix)) continue;
        Left left;
        left.path = r.folder + "/" + name;
        left.lock_path = r.folder + "/" + pid_of(name) + std::string(kLockSuffix);
        // This designer's own name can only be a file of a designer that had its process id.
        left.lock = left.path == r.path ? r.lock : platform::take_lock(left.lock_path);
        if (left.lock < 0) continue;  // its designer is still running
        // Stays as the reason when the read gives nothing; otherwise read_recovery_image replaces
        // it on failure.
        std::string problem = "cannot be read";
        const std::optional<std::vector<uint8_t>> bytes =
            files::read_whole_file(left.path, files::kLargestFileBytes + kLargestHeadBytes);
        std::optional<Recovered> content =
            bytes ? read_recovery_image(*bytes, problem) : std::nullopt;
        if (!content) {
            const std::string aside = left.path + std::string(kDamagedSuffix);
            host.file_rename(left.path, aside);
            if (report) report(left.path + ": not recovered: it " + problem + "; kept as " + aside);
            forget(left, false);
            continue;
        }
        left.content = std::move(*content);
        offers.push_back(std::move(left));
    }
    std::sort(offers.begin(), offers.end(),
              [](const Left& a, const Left& b) { return a.content.time > b.content.time; });
    bool recovered = false;
    for (Left& left : offers) {
        // Once a list is recovered the test stops before asking, and the remaining offers only
        // have their locks let go.
        if (!recovered && ask_to_recover(left.content.time)) {
            files::take_into_store(left.content.list, files::Take::Replace);
            std::span<uint8_t> header = current_header_name();
            // The shorter of the two lengths, so a header that does not fit is cut instead of
            // written past its end.
            std::copy_n(left.content.list.header.begin(),
                        std::min(header.size(), left.content.list.header.size()), header.begin());
            mark_never_saved();
            take_recovered_name(left.content.name);  // the title shows the name and the mark
            recovered = true;
            forget(left, true);
        } else if (!recovered) {
            forget(left, true);  // discarded
        } else {
            forget(left, false);  // offered again at a later start
        }
    }
    return recovered;
}

uint32_t keep_recovery_file() {
    Recovery& r = recovery();
    if (!r.started) return platform::kWaitForever;
    platform::Host& host = platform::host();
    if (!r.unsaved) {
        if (r.file_there) host.file_remove(r.path);
        r.file_there = false;
        // Counts the dropped changes as dealt with, so the next change starts a full delay.
        r.written_version = r.version;
        return platform::kWaitForever;
    }
    if (r.written_version == r.version) return platform::kWaitForever;
    const uint64_t now = host.now_ms();
    if (now < r.due_ms) return uint32_t(std::min<uint64_t>(r.due_ms - now, 60000));
    // Noted before the write: should a change raise version from 5 to 6 meanwhile, written_version
    // becomes 5 and another write follows.
    const uint64_t version = r.version;
    if (files::write_file_replacing(r.path, current_image())) {
        r.written_version = version;
        r.file_there = true;
        return platform::kWaitForever;
    }
    // The versions still differ, so later changes do not move this time.
    r.due_ms = now + 2 * kWriteDelayMs;  // a full disk: try again later, quietly
    return uint32_t(2 * kWriteDelayMs);
}

void end_recovery() {
    Recovery& r = recovery();
    if (!r.started) return;
    // The signal's copy and the idle work go first, so that neither can bring the file back after
    // its removal.
    platform::keep_for_termination({}, {});
    platform::set_idle_work(nullptr);
    platform::Host& host = platform::host();
    host.file_remove(r.path);
    host.file_remove(r.folder + "/" + std::to_string(platform::process_id()) +
                     std::string(kLockSuffix));
    platform::release_lock(r.lock);
    // The history callback stays registered, but with started false it returns at once.
    r = Recovery{};
}

std::string recovery_file_name() {
    return recovery().path;
}

}  // namespace designer
