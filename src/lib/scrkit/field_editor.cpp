#include "lib/scrkit/field_editor.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "lib/numbers/number_text.h"
#include "lib/scrkit/screen_areas.h"

namespace qvt::scrkit {
namespace {

constexpr char kHiddenPosition = '\xFA';
constexpr int kRefusedHertz = 269;
constexpr double kRefusedTicks = 0.5;
const Key kCharacter15 = "\x0f";

// Where a picture's input positions lie in its mask.
struct Layout {
  char text_placeholder = 0;
  char digit_placeholder = 0;
  char point = 0;
  char fill = ' ';
  std::string mask;
  bool text = false;
  std::vector<std::size_t> text_positions;
  std::vector<std::size_t> whole_positions;
  std::vector<std::size_t> decimal_positions;
  std::ptrdiff_t sign_position = -1;
};

Layout ReadPicture(std::string_view picture) {
  Layout layout;
  if (picture.size() >= 4) {
    layout.text_placeholder = picture[0];
    layout.digit_placeholder = picture[1];
    layout.point = picture[2];
    layout.fill = picture[3];
  }
  layout.mask = ExpandMask(picture);
  layout.text = layout.mask.find(layout.text_placeholder) != std::string::npos;
  const std::size_t point_at = layout.mask.find(layout.point);
  for (std::size_t i = 0; i < layout.mask.size(); ++i) {
    const char ch = layout.mask[i];
    if (layout.text) {
      if (ch == layout.text_placeholder) layout.text_positions.push_back(i);
    } else if (ch == layout.digit_placeholder) {
      (point_at != std::string::npos && i > point_at ? layout.decimal_positions
                                                     : layout.whole_positions)
          .push_back(i);
    } else if ((ch == '+' || ch == '-') && layout.sign_position < 0) {
      layout.sign_position = static_cast<std::ptrdiff_t>(i);
    }
  }
  return layout;
}

// A number being typed: its sign, whole digits and decimals.
struct Number {
  char sign = 0;
  std::string whole;
  std::string decimals;
  bool in_decimals = false;
};

Number ReadNumber(const Layout& layout, std::string_view value) {
  Number number;
  const std::size_t first = value.find_first_not_of(std::string{' ', layout.fill});
  if (first != std::string_view::npos && (value[first] == '+' || value[first] == '-')) {
    number.sign = value[first];
  }
  const std::size_t point_at = value.find(layout.point);
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(value[i]))) continue;
    (point_at != std::string_view::npos && i > point_at ? number.decimals : number.whole) +=
        value[i];
  }
  const std::size_t whole_room = layout.whole_positions.size();
  if (number.whole.size() > whole_room) number.whole.erase(0, number.whole.size() - whole_room);
  number.decimals.resize(std::min(number.decimals.size(), layout.decimal_positions.size()));
  return number;
}

std::string CompletedNumber(const Layout& layout, const Number& number) {
  std::string out;
  if (layout.sign_position >= 0) out += number.sign == '-' ? '-' : '+';
  const std::size_t whole_room = layout.whole_positions.size();
  out += std::string(whole_room - std::min(whole_room, number.whole.size()), layout.fill) +
         number.whole;
  if (!layout.decimal_positions.empty()) {
    std::string decimals = number.decimals;
    decimals.resize(layout.decimal_positions.size(), '0');
    out += layout.point + decimals;
  }
  return out;
}

std::string NumberDisplay(const Layout& layout, const Number& number, bool hidden) {
  std::string shown = layout.mask;
  const std::size_t whole_room = layout.whole_positions.size();
  const std::size_t blanks = whole_room - std::min(whole_room, number.whole.size());
  for (std::size_t k = 0; k < whole_room; ++k) {
    shown[layout.whole_positions[k]] = k < blanks ? layout.fill : number.whole[k - blanks];
  }
  for (std::size_t k = 0; k < layout.decimal_positions.size(); ++k) {
    shown[layout.decimal_positions[k]] =
        k < number.decimals.size() ? number.decimals[k] : layout.fill;
  }
  if (layout.sign_position >= 0 && number.sign != 0) {
    shown[static_cast<std::size_t>(layout.sign_position)] = number.sign;
  }
  if (hidden) {
    for (const std::size_t at : layout.whole_positions) shown[at] = kHiddenPosition;
    for (const std::size_t at : layout.decimal_positions) shown[at] = kHiddenPosition;
  }
  return shown;
}

std::string TextDisplay(const Layout& layout, const std::string& text, bool hidden) {
  std::string shown = layout.mask;
  for (std::size_t k = 0; k < layout.text_positions.size(); ++k) {
    shown[layout.text_positions[k]] = hidden ? kHiddenPosition : text[k];
  }
  return shown;
}

std::string PaddedText(const Layout& layout, std::string_view value) {
  std::string text(value.substr(0, layout.text_positions.size()));
  text.resize(layout.text_positions.size(), layout.fill);
  return text;
}

class FieldEdit {
 public:
  FieldEdit(KeySource& source, int row, int col, const Layout& layout, int attr, int cursor_attr,
            int flags, int mode)
      : source_(source),
        screen_(source.machine.screen()),
        row_(row),
        col_(col),
        layout_(layout),
        attr_(attr),
        cursor_attr_(cursor_attr),
        flags_(flags),
        mode_(mode) {}

  void Run(std::string& value, std::string& exit_key);

 private:
  bool Placed() const { return row_ > 0 && col_ > 0; }
  void Show(const std::string& shown) {
    if (Placed()) WriteVideoText(screen_, row_, col_, shown);
  }
  void PaintCell(std::size_t at, int attr) {
    if (!Placed()) return;
    const int cell = col_ + static_cast<int>(at);
    int row1 = row_ + (cell - 1) / kColumns, col1 = (cell - 1) % kColumns + 1;
    int row2 = row1, col2 = col1;
    PaintArea(screen_, row1, col1, row2, col2, attr, attr);
  }
  // Paints the whole field in one attribute.
  void PaintField(int attr) {
    int row1 = row_, col1 = col_, row2 = row_;
    int col2 = col_ + std::max<int>(static_cast<int>(layout_.mask.size()), 1) - 1;
    PaintArea(screen_, row1, col1, row2, col2, attr, attr);
  }
  // An extended key: edits the field, or ends it (true) with the key's code in `exit_key` when
  // the field has no use for it.
  bool ExtendedKey(const Key& key, std::string& exit_key);
  // The value the edit leaves in place of `value`; `old_number` as the edit began.
  std::string EditedValue(const std::string& value, const Number& old_number) const;
  std::size_t CursorAt() const;
  void Refuse() { source_.machine.Tone(kRefusedHertz, kRefusedTicks); }
  bool FinishedByItself() const;
  void TextKey(const Key& key);
  void NumberKey(const Key& key);

  KeySource& source_;
  TextScreen& screen_;
  int row_, col_;
  const Layout& layout_;
  int attr_, cursor_attr_, flags_, mode_;
  bool hidden_ = false;
  // Text field.
  std::string text_;
  std::size_t cursor_ = 0;
  bool inserting_ = false;
  // Numeric field.
  Number number_;
  bool typed_ = false;
};

std::size_t FieldEdit::CursorAt() const {
  if (layout_.text) {
    if (layout_.text_positions.empty()) return 0;
    return layout_.text_positions[std::min(cursor_, layout_.text_positions.size() - 1)];
  }
  const auto& decimals = layout_.decimal_positions;
  if ((number_.in_decimals || layout_.whole_positions.empty()) && !decimals.empty()) {
    return decimals[std::min(number_.decimals.size(), decimals.size() - 1)];
  }
  return layout_.whole_positions.empty() ? 0 : layout_.whole_positions.back();
}

bool FieldEdit::FinishedByItself() const {
  if (layout_.text) return cursor_ >= layout_.text_positions.size();
  if (!typed_) return false;
  const bool whole_full = number_.whole.size() >= layout_.whole_positions.size();
  if (layout_.decimal_positions.empty()) return whole_full && !layout_.whole_positions.empty();
  return number_.decimals.size() >= layout_.decimal_positions.size();
}

void FieldEdit::TextKey(const Key& key) {
  const std::size_t size = text_.size();
  if (key == key::kBackspace) {
    if (cursor_ == 0) return Refuse();
    --cursor_;
    text_.erase(cursor_, 1);
    text_ += layout_.fill;
    return;
  }
  char ch = key[0];
  if (static_cast<unsigned char>(ch) < ' ' || ch == '\x7f') return Refuse();
  if ((flags_ & edit_flag::kUpperCase) && ch >= 'a' && ch <= 'z')
    ch = static_cast<char>(ch - 'a' + 'A');
  if (inserting_) {
    if (text_.back() != layout_.fill) return Refuse();  // no room to push the text right
    text_.insert(cursor_, 1, ch);
    text_.resize(size);
  } else {
    text_[cursor_] = ch;
  }
  ++cursor_;
}

void FieldEdit::NumberKey(const Key& key) {
  Number& n = number_;
  const char ch = key[0];
  if (key == key::kBackspace) {
    if (!n.decimals.empty()) {
      n.decimals.pop_back();
    } else if (n.in_decimals) {
      n.in_decimals = false;
    } else if (!n.whole.empty()) {
      n.whole.pop_back();
    } else {
      return Refuse();
    }
    typed_ = true;
  } else if (std::isdigit(static_cast<unsigned char>(ch))) {
    if (!typed_) n = Number{n.sign, "", "", n.in_decimals};
    std::string& part = n.in_decimals ? n.decimals : n.whole;
    const std::size_t room =
        n.in_decimals ? layout_.decimal_positions.size() : layout_.whole_positions.size();
    if (part.size() >= room) return Refuse();
    part += ch;
    typed_ = true;
  } else if (ch == layout_.point && !layout_.decimal_positions.empty() && !n.in_decimals) {
    n.in_decimals = true;
  } else if ((ch == '+' || ch == '-') && layout_.sign_position >= 0) {
    n.sign = ch;
  } else {
    Refuse();
  }
}

bool FieldEdit::ExtendedKey(const Key& key, std::string& exit_key) {
  const int scan = ScanCode(key);
  if (scan == scan::kCtrlEnd) {
    if (layout_.text) {
      std::fill(text_.begin() + static_cast<std::ptrdiff_t>(std::min(cursor_, text_.size())),
                text_.end(), layout_.fill);
    } else {
      number_ = Number{number_.sign, "", "", false};
      typed_ = true;
    }
  } else if (layout_.text && scan == scan::kInsert) {
    inserting_ = !inserting_;
  } else if (layout_.text && scan == scan::kDelete) {
    text_.erase(cursor_, 1);
    text_ += layout_.fill;
  } else if (layout_.text && scan == scan::kLeft) {
    if (cursor_ > 0) --cursor_;
  } else if (layout_.text && scan == scan::kRight) {
    if (cursor_ + 1 < text_.size()) ++cursor_;
  } else if (!layout_.text && scan == scan::kCtrlHome && typed_) {
    Show(NumberDisplay(layout_, ReadNumber(layout_, CompletedNumber(layout_, number_)), hidden_));
    GetKey(source_, "", "", mode_);
  } else {
    exit_key = std::string(1, key[1]);  // the keys the field does not use end it
    return true;
  }
  return false;
}

std::string FieldEdit::EditedValue(const std::string& value, const Number& old_number) const {
  if (layout_.text) return text_;
  if (typed_) return CompletedNumber(layout_, number_);
  if (layout_.sign_position >= 0 && number_.sign != old_number.sign) {
    // Only the sign was changed: the old digits keep their place behind the new sign.
    const std::size_t first = value.find_first_not_of(std::string{' ', layout_.fill});
    const bool had_sign =
        first != std::string::npos && (value[first] == '+' || value[first] == '-');
    return std::string(1, number_.sign) + (had_sign ? value.substr(first + 1) : value);
  }
  if (layout_.sign_position >= 0 && number_.sign == 0) return "+" + value;
  return value;
}

void FieldEdit::Run(std::string& value, std::string& exit_key) {
  hidden_ = (flags_ & edit_flag::kHidden) != 0;
  std::uint8_t remembered = 0x07;
  if (Placed()) {
    remembered = screen_.At(0, row_, col_).attr;
    PaintField(attr_);
  }
  text_ = PaddedText(layout_, value);
  number_ = ReadNumber(layout_, value);
  const Number old_number = number_;
  exit_key.clear();
  for (;;) {
    Show(layout_.text ? TextDisplay(layout_, text_, hidden_)
                      : NumberDisplay(layout_, number_, hidden_));
    if (FinishedByItself()) break;
    const std::size_t cursor = CursorAt();
    PaintCell(cursor, cursor_attr_);
    const Key key = GetKey(source_, "", "", mode_);
    PaintCell(cursor, attr_);
    if (IsMouseKey(key)) {
      exit_key = key;
      break;
    }
    if (IsExtended(key)) {
      if (ExtendedKey(key, exit_key)) break;
      continue;
    }
    if (key == key::kEnter) break;
    if (key == key::kEsc || key == key::kTab || key == kCharacter15) {
      exit_key = key;
      break;
    }
    if (key.empty()) break;  // a played-back recording has run out
    layout_.text ? TextKey(key) : NumberKey(key);
  }
  value = EditedValue(value, old_number);
  if (Placed()) {
    PaintField(remembered);
    Show(layout_.text ? TextDisplay(layout_, PaddedText(layout_, value), hidden_)
                      : NumberDisplay(layout_, ReadNumber(layout_, value), hidden_));
  }
}

}  // namespace

std::string ExpandMask(std::string_view picture) {
  const std::string_view mask = picture.size() > 4 ? picture.substr(4) : std::string_view{};
  std::string out;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const std::size_t close = mask.find(')', i + 2);
    if (i + 1 < mask.size() && mask[i + 1] == '(' && close != std::string_view::npos) {
      const std::string_view count = mask.substr(i + 2, close - i - 2);
      // A field is at most a screen wide, so three digits are enough for a count.
      if (!count.empty() && count.size() <= 3 &&
          count.find_first_not_of("0123456789") == std::string_view::npos) {
        out.append(static_cast<std::size_t>(std::stoi(std::string(count))), mask[i]);
        i = close;
        continue;
      }
    }
    out += mask[i];
  }
  return out;
}

void EditField(KeySource& source, int row, int col, std::string_view picture, int attr,
               int cursor_attr, int flags, std::string& value, std::string& exit_key, int mode) {
  const Layout layout = ReadPicture(picture);
  const bool hidden = (flags & edit_flag::kHidden) != 0;
  if (flags & edit_flag::kMeasureOnly) {
    const std::size_t positions = layout.text ? layout.text_positions.size()
                                              : layout.whole_positions.size() +
                                                    layout.decimal_positions.size() +
                                                    (layout.sign_position >= 0 ? 1 : 0);
    value = StrText(static_cast<double>(positions));
    return;
  }
  if (flags & edit_flag::kShowOnly) {
    value = layout.text ? TextDisplay(layout, PaddedText(layout, value), hidden)
                        : NumberDisplay(layout, ReadNumber(layout, value), hidden);
    if (row > 0 && col > 0) WriteVideoText(source.machine.screen(), row, col, value);
    return;
  }
  FieldEdit edit(source, row, col, layout, attr, cursor_attr, flags, mode);
  edit.Run(value, exit_key);
}

}  // namespace qvt::scrkit
