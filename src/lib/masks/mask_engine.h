// The mask field engine: one field loop and one display step for every form screen of the
// system. The engine shows a program's masks, walks the cursor through their fields in the
// order of the field definition file, hands typed characters to the field editor, runs the
// program's store and check step after every key, shows the value the step left, and moves on.
// What a field means, where a mask leads and what the record is belong to the program, which
// passes them in as a MaskProgram: the high-forest entry, the coppice entry, the tally sheet,
// the consultation and the selection mask each give their own rules to this one engine.
//
// How a program uses it (src/entry/high_forest_entry.cpp is the full example):
//   class MyEntry : public MaskProgram { ... };        // masks, rules and routing
//   MaskEngine engine(machine, fields, ranges, program);
//   program.engine = &engine;                          // rules reach the state through it
//   ArmEntryKeys(engine, style, adapter_code);         // F1, F2, F3, F10 (entry_keys.h)
//   engine.ShowMask(); engine.ShowMaskValues();
//   engine.Run();                                      // returns only by leaving the program
//
// The store and check step of a field (MaskProgram::StoreAndCheck) works on the engine's
// state: `value` (what the editor produced, or empty when nothing was typed, in which case the
// step fetches the stored value for display), `key`, `field` (the working copy of the
// definition, which the step may change for this step only), the flags and `current` (the
// field number, which a rule may move to send the cursor elsewhere). The engine then runs the
// display step, which advances one field when the value was accepted and the code found; a
// rule that sends the cursor to field n therefore sets `current` to n - 1 with the value
// accepted. A program keeps its rules as small named functions in a table per mask, keyed by
// the field's column name, and its StoreAndCheck looks the rule up (entry/*_rules.cpp).
//
// What the engine guarantees, whatever the rules do:
// - ShowMaskValues runs the step of every field of the mask exactly once (display only).
// - A run of computed fields passed without a key that comes back to a field it has passed
//   stops there and waits for a key, so no jump makes the cursor loop for ever.
// - Up or Left never goes before the mask's first field, and passes back over fields that are
//   computed for the record in hand (as SetUpField makes them).
// - A rule that changes the mask (GoToMask) ends the turn: no display step on the old field.
//
// Programs with keys of their own (the tally sheet's arrows across species, the selection
// mask's end) take them in OnKey, which runs before the engine's own handling; BeforeStep
// takes a key before the step (a blank on the plot number starts a new record).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lib/records/field_definition.h"
#include "platform/machine.h"

namespace qvt {

class MaskEngine;

// Colours and places the engine uses on every mask.
inline constexpr int kStatusRow = 24;
inline constexpr int kStatusColumn = 20;
inline constexpr int kStatusWidth = 57;
inline constexpr int kMessageRow = 25;
inline constexpr int kMissTone = 300;

// What a program gives the engine. Every hook has the engine's state at hand through the
// engine reference that the program keeps.
class MaskProgram {
 public:
  virtual ~MaskProgram() = default;

  // The mask file of the mask on screen (`engine.mask`), e.g. "DATIQVT\MASC-F2.MAS".
  virtual std::string MaskScreenPath() = 0;
  // Changes to the working definition of the field about to be entered (help line, a field
  // made computed for this record) and what the program shows with it. Also run, on a copy,
  // when the engine asks whether a field is computed for the record in hand.
  virtual void SetUpField(FieldDefinition& /*field*/) {}
  // What entering the field does besides (a tone, a column set for it); not run on copies.
  virtual void EnterField() {}
  // Shown after the status line, e.g. a prompt of the field.
  virtual void AfterStatusLine() {}
  // The store and check step of the current field (see the header comment).
  virtual void StoreAndCheck() = 0;
  // Runs before the engine's own handling of the key, after the step and the display step;
  // true when the program has handled the key (the engine then clears it).
  virtual bool OnKey() { return false; }
  // Runs before the editor and the step: true when the key starts something else (the step
  // is then not run for it).
  virtual bool BeforeStep() { return false; }
  // Enter past the last field of a mask that is not the last: false lets the engine go on to
  // the next mask; a program routes elsewhere, or hands over, and returns true.
  virtual bool LeaveMaskForward() { return false; }
  // PgUp on a loaded record: false lets the engine go back one mask (from mask 2 on).
  virtual bool PreviousMask() { return false; }
  // Up or Left on field `here` (the display step's advance already taken back): the field the
  // cursor goes back to, `here - 1` by default. The engine passes further back over fields
  // that are computed for the record in hand and never goes before the mask's first field.
  virtual int BackTarget(int here) { return here - 1; }
  // Esc on a field.
  virtual void Abandon() = 0;
  // The cursor has passed the last field of the last mask.
  virtual void EndOfRecord() {}
  // Where ShowMaskValues leaves the cursor: this many fields after the mask's first.
  virtual int CursorOffset() { return 0; }
  // The code list that F2 opens on a field (a CodeType letter, ' ' for the index).
  virtual char CodeListOf(const FieldDefinition& field);
  // What a zero of an integer field shows in place of its digits ("" for the digits).
  virtual std::string_view ZeroMark(const FieldDefinition& /*field*/) { return {}; }
};

class MaskEngine {
 public:
  // `ranges[m - 1]` is the first and last field record of mask m; `mask` starts at 1.
  MaskEngine(Machine& machine, const FieldDefinitionFile& fields, std::vector<MaskRange> ranges,
             MaskProgram& program);

  // The field loop, for ever: the program ends by leaving it (Machine::Leave).
  [[noreturn]] void Run();
  // One turn of the loop: set-up, key, step, display, dispatch.
  void Turn();

  // Loads the mask file of `mask` and marks the mask shown.
  void ShowMask();
  // Shows the stored value of every field of the mask, each field exactly once whatever the
  // rules do to `current`, then puts the cursor on `cursor_offset` fields after the first.
  void ShowMaskValues(int cursor_offset = 0);
  // Goes to a mask: its first field, its screen and values.
  void GoToMask(int new_mask, int cursor_offset = 0);

  // The display step: shows the value and, unless only showing, advances one field when it
  // was accepted and its code found (a computed field always advances), else sounds the tone.
  void DisplayFieldValue();
  // Brings `value` to the field's form (zero-padded digits, the decimal comma on screen),
  // shows it and, unless only showing, checks it by input kind and range.
  void NormaliseFieldValue();

  // Reads the definition of field record `number` as the working copy, with the program's
  // set-up.
  void LoadField(int number);
  // Whether a field is computed for the record in hand.
  bool IsComputed(int number);
  int First() const { return ranges.at(mask - 1).first; }
  int Last() const { return ranges.at(mask - 1).last; }
  int MaskCount() const { return static_cast<int>(ranges.size()); }
  // The field record of the field with this code (as "SPE" or "NA") and subscript on the
  // current mask; 0 when the mask has none.
  int FieldOf(std::string_view code, int element = 0) const;

  // Row 24 from column 20, padded or cut to 57 characters.
  void StatusLine(std::string_view text, int foreground, int background);
  // Row 25 from column 1.
  void MessageLine(std::string_view text);
  void Tone(double ticks = 1) { machine.Tone(kMissTone, ticks); }

  Machine& machine;
  const FieldDefinitionFile& fields;
  std::vector<MaskRange> ranges;
  MaskProgram& program;

  int mask = 1;
  int current = 0;        // field record under the cursor
  FieldDefinition field;  // its working copy
  std::string value;
  Key key;

  bool value_accepted = true;
  int code_found = 1;  // 2: a plot key the program refuses
  bool display_only = false;
  bool record_loaded = false;
  bool end_allowed = false;
  bool data_incomplete = false;
  bool browsing = false;
  bool mask_shown = false;
  // The mask at which End becomes allowed (from this mask on, once a field was set up).
  int end_from_mask = 0;
  // Decimal fields that hold only blanks show their comma on masks up to this one.
  int blank_comma_last_mask = 99;
  // A number field without a value (neither digits other than zeros nor a leading zero) shows
  // underscores in place of its digits, around the comma of a decimal one, accepted or not.
  bool underscores_when_empty = false;
  // The last field of the last mask takes the cursor like any other (else only those before).
  bool cursor_on_last_field = false;

  // Set by the display step; a rule that runs it itself (before paging on) keeps the engine
  // from running it a second time for the same key.
  bool display_done = false;

  // Whether the last display step moved the cursor on.
  bool Advanced() const { return advanced_; }
  // Takes back the display step's advance, so that the cursor stays on the field.
  void UndoAdvance();

 private:
  void MoveBack();
  void DefaultKeys();
  // The steps of NormaliseFieldValue. A decimal value is shown with its comma; false when it is
  // out of range, which is shown and refused. A value without decimals is shown zero-padded
  // (kind N). Then each input kind has its own check of the value typed.
  bool ShowDecimalValue(double low, double high);
  void ShowWholeValue();
  void CheckValueOfKind(double low, double high);
  // Keyless passes over computed fields since the last key read, to stop a run that would
  // come round again.
  std::vector<int> keyless_run_;
  bool advanced_ = false;
  // The integer and decimal digits of the last decimal value normalised.
  std::string kept_integer_;
  std::string kept_decimal_;
  bool mask_changed_ = false;  // a rule went to another mask: the turn ends there
};

// Names of the keys the engine reads.
bool IsUpOrLeft(const Key& key);
bool IsPrintable(const Key& key);

}  // namespace qvt
