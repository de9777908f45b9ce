/*
 * Carries out the steps that field rules are built from, and the engine hooks that treat the plot
 * number specially. The engine holds the current field, its value and the accepted and found
 * flags, while record() holds the plot's columns; the helpers move text between the two. BeginStep
 * has to run before a rule, since ColumnField and Lookup rely on the subscripts it sets. A rule
 * then stores or fetches, normalises or looks up the value, and may refuse it or send the cursor
 * elsewhere.
 */
#include "entry/plot_entry.h"

#include <algorithm>

#include "lib/numbers/number_text.h"
#include "lib/records/plot_table.h"
#include "lib/stand/stand_facts.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace qvt {
namespace {

using namespace plot;

// The two parts take 31 and 42 characters; with the 7 of the arrows between them, NavigationLine
// fills all 80 columns.
constexpr std::string_view kNavigationStart = " ESC per uscire      Pgup Pgdn ";
constexpr std::string_view kNavigationEnd = "  per spostarsi     RETURN per confermare ";

}  // namespace

// By default the element plays no part; CodeListOf and Lookup both ask here, so an override
// changes the two together.
char PlotEntry::CodeTypeOf(std::string_view field_code, int /*element*/) {
  return CodeTypeForField(field_code);
}

void PlotEntry::EnterField() {
  if (engine->current == engine->First() && engine->mask == 1) {
    ShowPlanCode(field().Row(), field().Column());
  }
  if (field().Code() == "PAR1" && !engine->record_loaded) {
    machine.Beep();
    record().SetText(PAR1, " ");
  }
}

void PlotEntry::AfterStatusLine() {
  if (field().Code() != "PAR1") return;
  machine.screen().Put(
      kStatusRow, 51,
      engine->record_loaded ? "/SPAZIO-ENTER per CONSULT." : "/ ENTER PER CONSULTAZIONE ",
      Attribute(31, 1));
  machine.screen().SetColors(15, 0);
}

bool PlotEntry::BeforeStep() {
  if (engine->key == " " && field().Code() == "PAR1") {
    // A blank on the plot number: a new record begins.
    engine->record_loaded = false;
    engine->mask = 1;
    engine->ShowMask();
    ShowPlanCode(4, 31);
    return true;
  }
  return false;
}

bool PlotEntry::OnKey() {
  if (engine->key == key::kEnter && field().Code() == "PAR1" && engine->mask == 1 &&
      !engine->record_loaded) {
    BrowsePlots();
    // Both settings defeat the early return in CheckPlotKey, so the next key is looked up even if
    // it equals the one before the browse.
    engine->mask_shown = true;
    last_plot_key.clear();
    return true;
  }
  return false;
}

void PlotEntry::EchoPlotKey() {
  const std::string code = field().Code();
  if (code == "PIAS") {
    Fetch(PIAS);
    Accept(*this);
  } else if (code == "REVP" || code == "PAR1" || code == "PAR2" || code == "SUBP") {
    Fetch(Column{PlotColumnNumber(code)});
  } else if (code == "ANNO") {
    // The year is worked out from the record by SurveyYear, not fetched from a column as the key
    // parts are.
    value() = std::to_string(SurveyYear(record()));
  }
}

char PlotEntry::CodeListOf(const FieldDefinition& field) {
  return CodeTypeOf(field.FieldCode(), std::max(1, field.FirstSubscript()));
}

void PlotEntry::BeginStep() {
  // A field without subscripts has 0 here and counts as element 1.
  element_i = std::max(1, field().FirstSubscript());
  element_j = std::max(1, field().SecondSubscript());
  method = SurveyMethod(record());
  engine->code_found = 1;
  engine->value_accepted = true;
  // A value of blanks becomes empty here, which makes StoreOrFetch bring back the column's text
  // instead of storing blanks.
  if (field().Code() != "SPE") value() = std::string(Trim(value()));
}

void PlotEntry::ShowPlanCode(int row, int column) {
  machine.screen().Put(row, column, record().PlanCode(), Attribute(0, 7));
  machine.screen().SetColors(15, 0);
}

Field PlotEntry::ColumnField() const {
  const std::string code = engine->field.Code();
  const Column column{std::max(0, PlotColumnNumber(code))};
  if (column.info().name == "NA") return column(element_i, element_j);
  // The subscript is held to the column's last element: subscript 7 on a column of 5 elements
  // addresses the fifth.
  return column(std::min(element_i, column.info().elements));
}

void PlotEntry::StoreOrFetch() { StoreOrFetch(ColumnField()); }

void PlotEntry::StoreOrFetch(Field field) {
  if (value().empty()) {
    Fetch(field);
  } else {
    Store(field);
  }
}

void PlotEntry::Store() { Store(ColumnField()); }

void PlotEntry::Plain() {
  StoreOrFetch();
  Normalise();
  // The first store wrote the value as entered; this one puts the normalised form in the column.
  Store();
}

bool PlotEntry::Lookup() {
  code_buffer.code = CodeKey(value());
  // The result starts from the present flag, and code_found ends as 1 or 0, so a 2 left by a
  // refused plot key does not survive.
  bool found = engine->code_found == 1;
  LookupCode(machine, CodeTypeOf(field().FieldCode(), element_i),
             field().Text(definition::kLookupMode), value(), engine->value_accepted, code_buffer,
             found);
  engine->code_found = found ? 1 : 0;
  return found;
}

double PlotEntry::Number(Field field) const { return Val(record().Text(field)); }
double PlotEntry::ValueNumber() const { return Val(engine->value); }
bool PlotEntry::Blank(Field field) const { return IsBlankText(record().Text(field)); }

void PlotEntry::SendCursorTo(std::string_view code, int element) {
  const int target = engine->FieldOf(code, element);
  if (target == 0) return;
  // The display step advances from here onto the target.
  engine->current = target - 1;
  engine->value_accepted = true;
  engine->code_found = 1;
}

void PlotEntry::Message(std::string_view text) { engine->MessageLine(text); }

void PlotEntry::NavigationLine() {
  // While browsing, row 25 belongs to the browse prompt.
  if (Browsing()) return;
  std::string line(kNavigationStart);
  // These bytes are the left, up, down and right arrows of code page 437.
  line += "\x1b \x18 \x19 \x1a";
  line += kNavigationEnd;
  machine.screen().Put(kMessageRow, 1, line, Attribute(15, 0));
}

void Min(PlotEntry& e, std::string_view low) { e.field().SetRight(definition::kMinValue, low); }
void Max(PlotEntry& e, std::string_view high) { e.field().SetRight(definition::kMaxValue, high); }
void Strict(PlotEntry& e) { e.field().SetText(definition::kLookupMode, " O"); }
void Refuse(PlotEntry& e) {
  e.engine->value_accepted = false;
  e.engine->code_found = 0;
}
void Accept(PlotEntry& e) {
  e.engine->value_accepted = true;
  e.engine->code_found = 1;
}
void ZeroTo(PlotEntry& e, std::string_view zeros) {
  // A blank value also reads as 0, so it is replaced by the zeros too.
  if (e.ValueNumber() == 0) e.value() = std::string(zeros);
}

}  // namespace qvt
