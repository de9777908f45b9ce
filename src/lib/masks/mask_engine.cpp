/*
 * Drives data entry over a record spread on several masks, one field and one key at a time. Run
 * repeats Turn, which loads the field at current, gets a key or a typed value, lets the program
 * store and check it, displays it and moves the cursor. The program's hooks share value, key,
 * value_accepted and display_done with the engine, so the order of these steps matters.
 * ShowMaskValues sends every field of a mask through the same store and display steps with
 * display_only set, which turns off checks by kind and cursor moves.
 */
#include "lib/masks/mask_engine.h"

#include <algorithm>
#include <cmath>

#include "lib/masks/mask_field_editor.h"
#include "lib/numbers/number_text.h"
#include "lib/records/mask_screen.h"
#include "lib/records/plot_table.h"
#include "platform/text.h"

namespace qvt {
namespace {

constexpr std::uint8_t kValueColours = Attribute(0, 7);

bool AllBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string PadLeft(std::string text, std::size_t width, char fill) {
  if (text.size() < width) text.insert(0, width - text.size(), fill);
  return text;
}

}  // namespace

char MaskProgram::CodeListOf(const FieldDefinition& field) {
  return CodeTypeForField(field.FieldCode());
}

bool IsUpOrLeft(const Key& key) { return key == key::kUp || key == key::kLeft; }
bool IsPrintable(const Key& key) {
  return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 &&
         static_cast<unsigned char>(key[0]) <= 126;
}

MaskEngine::MaskEngine(Machine& machine, const FieldDefinitionFile& fields,
                       std::vector<MaskRange> ranges, MaskProgram& program)
    : machine(machine), fields(fields), ranges(std::move(ranges)), program(program) {
  current = First();
}

// The loop has no exit of its own: it ends only when something called from Turn leaves the
// program.
void MaskEngine::Run() {
  for (;;) Turn();
}

// SetUpField adjusts the engine's own copy, so the definition in the file stays as read and the
// next load starts from it again.
void MaskEngine::LoadField(int number) {
  field = fields.Record(number);
  program.SetUpField(field);
}

// The answer may depend on what SetUpField changes, so the definition asked about takes the place
// of the current field while the program adjusts it; the second swap puts the current field back.
bool MaskEngine::IsComputed(int number) {
  FieldDefinition copy = fields.Record(number);
  std::swap(copy, field);
  program.SetUpField(field);
  const bool computed = field.Computed();
  std::swap(copy, field);
  return computed;
}

// Searches the current mask only. Element 0 takes the first field with the code, whatever its
// subscript; 0 is returned when there is none, so callers must test for it before using the
// number.
int MaskEngine::FieldOf(std::string_view code, int element) const {
  for (int n = First(); n <= Last(); ++n) {
    const FieldDefinition& d = fields.Record(n);
    if (d.Code() == code && (element == 0 || d.FirstSubscript() == element)) return n;
  }
  return 0;
}

void MaskEngine::StatusLine(std::string_view text, int foreground, int background) {
  std::string line(text.substr(0, std::min<std::size_t>(text.size(), kStatusWidth)));
  // Filled with blanks to the full width, so that a shorter text wipes out the end of a longer one
  // before it.
  line.resize(kStatusWidth, ' ');
  machine.screen().Put(kStatusRow, kStatusColumn, line, Attribute(foreground, background));
}

void MaskEngine::MessageLine(std::string_view text) {
  machine.screen().Put(kMessageRow, 1, text, Attribute(14, 4));
  machine.screen().SetColors(15, 0);
}

void MaskEngine::ShowMask() {
  LoadMaskScreen(machine, program.MaskScreenPath());
  mask_shown = true;
}

void MaskEngine::ShowMaskValues(int cursor_offset) {
  display_only = true;
  data_incomplete = false;
  // The key is put aside so that the program's rules see none while the values are drawn; it comes
  // back after the loop.
  const Key pending = std::exchange(key, Key{});
  // Each field once: the loop keeps its own count, so a rule's cursor jump has no effect here.
  for (int n = First(); n <= Last(); ++n) {
    current = n;
    LoadField(n);
    value.clear();
    display_done = false;
    program.StoreAndCheck();
    // A rule may have displayed the field itself, which sets display_done; a second display would
    // start from the value that the first one cleared.
    if (!display_done) DisplayFieldValue();
  }
  key = pending;
  display_only = false;
  display_done = false;
  // An offset of 0 means that none was given: the program's own offset is used then.
  current = First() + (cursor_offset ? cursor_offset : program.CursorOffset());
  mask_shown = false;
}

void MaskEngine::GoToMask(int new_mask, int cursor_offset) {
  // Tells Turn that the field it was working on is no longer on screen, so it must not display the
  // old value over the new mask.
  mask_changed_ = true;
  mask = new_mask;
  current = First();
  key.clear();
  ShowMask();
  ShowMaskValues(cursor_offset);
}

void MaskEngine::UndoAdvance() {
  // Takes back one step at most: the flag is cleared, so a second call changes nothing.
  if (advanced_) --current;
  advanced_ = false;
}

void MaskEngine::NormaliseFieldValue() {
  if (field.Computed()) value_accepted = true;
  const double low = Val(field.MinValue());
  const double high = Val(field.MaxValue());
  if (field.Decimals() > 0) {
    // A decimal value outside its limits has already been refused there, so the check by kind is
    // skipped.
    if (!ShowDecimalValue(low, high)) return;
  } else {
    ShowWholeValue();
  }
  if (!display_only) CheckValueOfKind(low, high);
}

bool MaskEngine::ShowDecimalValue(double low, double high) {
  TextScreen& screen = machine.screen();
  const int width = field.Width();
  const int decimals = field.Decimals();
  // A value refused before it came here takes back the parts of the last one shown, when
  // its leading digits are the same number.
  if (!value_accepted && !display_only) {
    const std::string_view leading = std::string_view(value).substr(0, value.find('0'));
    // With "012" and "34" kept, a refused "12" becomes "01234" again and is shown as 012,34.
    if (Val(leading) == Val(kept_integer_)) {
      value = kept_integer_ + kept_decimal_;
      kept_integer_.clear();
      kept_decimal_.clear();
    }
  }
  const bool empty = Trim(value).empty();
  value = std::string(Trim(value));
  const int integer_width = width - decimals;
  const bool overlong = static_cast<int>(value.size()) > width;
  // With width 5 and 2 decimals, "1234" becomes "01234", is split into "012" and "34" and shown as
  // 012,34. The comma is never part of the value: the limits are compared with 1234, and the field
  // takes one column more than its width.
  if (!overlong) value = PadLeft(value, width, '0');
  std::string& integer_part = kept_integer_;
  std::string& decimal_part = kept_decimal_;
  integer_part = value.substr(0, value.size() - decimals);
  decimal_part = value.substr(value.size() - decimals);
  // An absent value is drawn as blanks around the comma, not as the zeros that the padding has
  // just put in.
  if (display_only && empty) {
    integer_part.assign(integer_width, ' ');
    decimal_part.assign(decimals, ' ');
  }
  value = integer_part + decimal_part;
  const double number = Val(value);
  if (number > high || number < low) {
    Tone();
    value_accepted = false;
    std::string shown;
    if (!overlong) {
      shown = integer_part + "," + value.substr(integer_part.size());
    } else {
      shown = std::string(Trim(integer_part.substr(0, width + 1)));
      if (static_cast<int>(shown.size()) < width + 1) {
        // Fills the field's width plus one column: with width 5 and 2 decimals, "123456" is shown
        // as 1234,6.
        shown += "," + value.substr(value.size() - (width - shown.size()));
      }
    }
    screen.SetCursor(true);
    screen.Locate(field.Row(), field.Column());
    screen.Put(field.Row(), field.Column(), shown, kValueColours);
    return false;
  }
  screen.Put(field.Row(), field.Column(), integer_part + "," + decimal_part, kValueColours);
  return true;
}

void MaskEngine::ShowWholeValue() {
  TextScreen& screen = machine.screen();
  screen.Locate(field.Row(), field.Column());
  if (field.InputKind() == 'N') {
    value = std::string(Trim(value));
    // A missing number stays blank when a record is displayed, but an empty entry becomes zeros:
    // in width 3, "" gives "000" and "7" gives "007".
    if (display_only && value.empty()) {
      value.assign(field.Width(), ' ');
    } else {
      value = PadLeft(value, field.Width(), '0');
    }
  }
  screen.Put(field.Row(), field.Column(), value, kValueColours);
}

void MaskEngine::CheckValueOfKind(double low, double high) {
  const int width = field.Width();
  const char kind = field.InputKind();
  const char lookup = field.LookupMode();
  if (kind == 'N' && lookup == 'O') {
    if (value.empty()) value = " ";
    if (!std::isdigit(static_cast<unsigned char>(value[0]))) {
      Tone();
      value = " ";
      value_accepted = false;
    } else {
      value_accepted = true;
    }
    const double number = Val(value);
    if (number < low || number > high) {
      Tone();
      value_accepted = false;
    } else {
      value_accepted = true;
    }
  } else if (kind == 'N' && lookup == 'F') {
    const double number = Val(value);
    // In this mode a number out of range is replaced by "0" and accepted without a tone; mode 'O'
    // refuses it instead.
    if (number < low || number > high) value = "0";
    if (value.empty()) value = " ";
    value_accepted = true;
  } else if (kind == 'X') {
    const std::string allowed = field.AllowedChars();
    // Only the first character is tested. An empty entry passes and is filled with blanks to the
    // field's width.
    if (value.empty() || allowed.find(value[0]) != std::string::npos) {
      value_accepted = true;
      if (static_cast<int>(value.size()) < width) value.resize(width, ' ');
    } else {
      Tone();
      value = " ";
      value_accepted = false;
    }
  } else if (kind == 'A' && !value.empty()) {
    const std::string_view min_text = Trim(field.MinValue());
    const std::string_view max_text = Trim(field.MaxValue());
    const auto code = static_cast<unsigned char>(value[0]);
    // The limits are single characters compared by byte value with the first one typed; a blank
    // limit leaves that side open.
    const bool below = !min_text.empty() && code < static_cast<unsigned char>(min_text[0]);
    const bool above = !max_text.empty() && code > static_cast<unsigned char>(max_text[0]);
    if (below || above) {
      if (lookup == 'O') Tone();
      value = " ";
      if (lookup == 'O') value_accepted = false;
    } else {
      value_accepted = true;
      if (static_cast<int>(value.size()) < width) value.resize(width, ' ');
    }
  }
}

void MaskEngine::DisplayFieldValue() {
  TextScreen& screen = machine.screen();
  advanced_ = false;
  display_done = true;
  const bool too_long = value.find('*') != std::string::npos;  // a result beyond its column
  // A zero typed or left empty is stored on screen as a full row of zeros. Values with an asterisk
  // are kept out, or the mark of an overlong result would be lost.
  if (Val(value) == 0 && field.InputKind() == 'N' && !display_only && !too_long) {
    value.assign(field.Width(), '0');
  }
  screen.SetColors(0, 7);
  screen.Locate(field.Row(), field.Column());
  const int decimals = field.Decimals();
  const bool nothing = value.empty() || value == " ";
  if (underscores_when_empty) {
    if (decimals == 0 && Val(value) == 0 && !program.ZeroMark(field).empty()) {
      value = program.ZeroMark(field);
    }
    // A leading "0" tells an entered zero from a missing value: "000" is shown as it is, while
    // blanks become "___", or "___,__" with width 5 and 2 decimals.
    const bool empty = Val(value) == 0 && !value.starts_with('0') && !too_long;
    const int width = field.Width();
    std::string shown;
    if (decimals == 0) {
      shown = field.InputKind() == 'N' && empty ? std::string(width, '_') : value;
    } else if (empty) {
      shown = std::string(std::max(0, width - decimals), '_') + "," + std::string(decimals, '_');
    } else {
      shown = value.substr(0, std::max(0, width - decimals)) + ",";
      shown +=
          value.size() >= std::size_t(decimals) ? value.substr(value.size() - decimals) : value;
    }
    screen.Put(field.Row(), field.Column(), shown, kValueColours);
  } else if (decimals == 0) {
    const std::string_view zero_mark = program.ZeroMark(field);
    if (!zero_mark.empty() && Val(value) == 0) {
      screen.Put(field.Row(), field.Column(), zero_mark, kValueColours);
    } else if (!nothing) {
      screen.Put(field.Row(), field.Column(), value, kValueColours);
    }
  } else if (value_accepted && !nothing) {
    const int width = field.Width();
    std::string shown = value.substr(0, std::max(0, width - decimals));
    // A blank value keeps its comma only on masks up to blank_comma_last_mask.
    if (!AllBlank(value) || mask <= blank_comma_last_mask) shown += ",";
    shown += value.size() >= std::size_t(decimals) ? value.substr(value.size() - decimals) : value;
    screen.Put(field.Row(), field.Column(), shown, kValueColours);
  }
  value.clear();
  if (!display_only) {
    // A computed field moves on whatever its value; another needs an accepted value and a code
    // that was found. On the last field current becomes Last() + 1, the state that DefaultKeys
    // takes as the end of the mask.
    if (field.Computed()) {
      ++current;
      advanced_ = true;
    } else if (value_accepted && code_found == 1 && current <= Last()) {
      ++current;
      advanced_ = true;
    } else {
      Tone();
    }
  }
  screen.SetColors(15, 0);
}

void MaskEngine::Turn() {
  TextScreen& screen = machine.screen();
  if (end_from_mask > 0 && mask >= end_from_mask) end_allowed = true;
  // Past the last field of the last mask current may be beyond the file's records, so the last
  // record is loaded in its place.
  LoadField(std::min(current, fields.RecordCount()));
  program.EnterField();
  StatusLine(" " + std::string(field.HelpLine()), 15, 4);
  screen.SetColors(15, 0);
  program.AfterStatusLine();
  // On the last mask the cursor is not placed once the fields are done; cursor_on_last_field
  // decides whether the last field itself still gets it.
  const bool beyond =
      mask == MaskCount() && (cursor_on_last_field ? current > Last() : current >= Last());
  if (!beyond) {
    screen.SetCursor(true);
    screen.Locate(field.Row(), field.Column());
  }

  if (field.Computed()) {
    // A computed field is passed over at once; a run of them that comes round to a field it
    // has already passed stops there for a key, so that no jump can make it loop for ever.
    const bool again =
        std::find(keyless_run_.begin(), keyless_run_.end(), current) != keyless_run_.end();
    if (!again) {
      keyless_run_.push_back(current);
      key = key::kEnter;
    } else {
      keyless_run_.clear();
      machine.DiscardKeys(15);
      key = machine.WaitKey();
      if (IsPrintable(key)) key = key::kEnter;
    }
  } else {
    keyless_run_.clear();
    machine.DiscardKeys(15);
    key = machine.WaitKey();
  }

  mask_changed_ = false;
  display_done = false;
  // Only this key's display step may have moved the cursor on: a refused value, which gets
  // no display step, must not take back the advance of the key before it.
  advanced_ = false;
  if (program.BeforeStep()) {
    key.clear();
    return;
  }
  if (IsPrintable(key)) {
    value = EditMaskField(machine, field, key);
    // The editor has used the key. Cleared, it cannot also act as a command below, so a typed
    // value does not by itself turn to the next mask, which needs Enter.
    key.clear();
  }
  program.StoreAndCheck();
  if (mask_changed_) {
    key.clear();
    return;
  }
  // A refused value gets no display step, so the cursor stays on its field and the user must
  // answer again.
  if (!display_done && (display_only || value_accepted)) DisplayFieldValue();
  if (program.OnKey()) {
    key.clear();
    return;
  }
  DefaultKeys();
  key.clear();
}

void MaskEngine::DefaultKeys() {
  if (key == key::kEnter && current > Last() && mask < MaskCount()) {
    if (!program.LeaveMaskForward()) GoToMask(mask + 1);
    key.clear();
    return;
  }
  if (key == key::kEsc) {
    program.Abandon();
    return;
  }
  // A value longer than its field is dropped before the movement keys are looked at.
  if (static_cast<int>(value.size()) > field.Width()) value.clear();
  if (IsUpOrLeft(key)) {
    MoveBack();
  } else if (key == key::kRight || key == key::kDown) {
    // The display step has already moved on by one, so only a step past the end needs care: the
    // last mask holds the cursor on its last field, the others go round to the first.
    if (current > Last()) current = mask == MaskCount() ? Last() : First();
  } else if (key == key::kPageUp && record_loaded) {
    if (!program.PreviousMask() && mask > 1) GoToMask(mask - 1);
  } else if (key == key::kHome) {
    if (mask == 1) {
      machine.Beep();
    } else {
      value.clear();
    }
    // Runs on the first mask too, after the beep: the mask is drawn again and the cursor goes back
    // to its start.
    GoToMask(1);
  } else if (key == key::kEnd && end_allowed) {
    if (mask != MaskCount()) value.clear();
    GoToMask(MaskCount());
  } else if (mask == MaskCount() && current == Last() + 1) {
    program.EndOfRecord();
  }
}

void MaskEngine::MoveBack() {
  // Counts from the field on which the key was pressed. Up on field 12 may find current at 13
  // already; one step back from there would only return to 12.
  const int here = advanced_ ? current - 1 : current;
  advanced_ = false;
  if (here <= First()) {
    // Up on a mask's first field stays there.
    if (mask == 1) machine.Beep();
    current = First();
    return;
  }
  // The program picks the field to go back to, but a number above the present one is cut to it, so
  // Up can never move forward.
  int target = std::min(program.BackTarget(here), here);
  if (target == here) {
    current = here;
    return;
  }
  while (target > First() && IsComputed(target)) --target;
  current = std::max(target, First());
}

}  // namespace qvt
