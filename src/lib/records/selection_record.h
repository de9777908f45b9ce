// The selection record: the criteria that a plot must meet, which the selection mask writes for
// the rest of the elaboration chain (the filter, the summaries, the tables and the summary
// prints). Record 1 of a file of 188-byte records; every byte is text. Numbers are
// right-justified, zero-padded digits with the implied decimals of the plot column they are
// compared with; a field of blanks is a criterion not in use, and a field never written holds
// binary zeros.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/disks.h"

namespace qvt {

inline constexpr std::string_view kSelectionFile = "DATIQVT\\DATIRIEP.DAT";
inline constexpr int kSelectionRecordLength = 188;
inline constexpr int kScopeSlots = 9;  // the entity codes of TIPA
inline constexpr int kScopeCodeWidth = 7;

struct SelectionField {
  std::string_view name;
  int offset;  // 0-based
  int width;
};

// The fields in record order; each range is a lowest (..MI) and a highest (..MA) value.
namespace selection {
inline constexpr SelectionField ScopeType{"ScopeType", 0, 4};  // "Reg." "Prov" ... "P.A."
inline constexpr SelectionField TIPA{"TIPA", 4, 63};           // nine codes of 7
inline constexpr SelectionField TRMI{"TRMI", 67, 1};           // survey type
inline constexpr SelectionField TRMA{"TRMA", 68, 1};
inline constexpr SelectionField ALMI{"ALMI", 69, 4};  // prevailing altitude, m
inline constexpr SelectionField ALMA{"ALMA", 73, 4};
inline constexpr SelectionField ESMI{"ESMI", 77, 1};  // exposure: sign and degrees
inline constexpr SelectionField EGMI{"EGMI", 78, 3};
inline constexpr SelectionField ESMA{"ESMA", 81, 1};
inline constexpr SelectionField EGMA{"EGMA", 82, 3};
inline constexpr SelectionField SAMI{"SAMI", 85, 2};  // actual stature
inline constexpr SelectionField SAMA{"SAMA", 87, 2};
inline constexpr SelectionField SPMI{"SPMI", 89, 3};  // potential stature x10
inline constexpr SelectionField SPMA{"SPMA", 92, 3};
inline constexpr SelectionField SCMI{"SCMI", 95, 2};  // cultural stature
inline constexpr SelectionField SCMA{"SCMA", 97, 2};
inline constexpr SelectionField PUMI{"PUMI", 99, 3};  // stock per ha, whole m3
inline constexpr SelectionField PUMA{"PUMA", 102, 3};
inline constexpr SelectionField IPMI{"IPMI", 105, 2};  // percentage increment x10
inline constexpr SelectionField IPMA{"IPMA", 107, 2};
inline constexpr SelectionField RUMI{"RUMI", 109, 4};  // unit cut, m3 per ha x10
inline constexpr SelectionField RUMA{"RUMA", 113, 4};
inline constexpr SelectionField ICMI{"ICMI", 117, 3};  // current increment per ha x10
inline constexpr SelectionField ICMA{"ICMA", 120, 3};
inline constexpr SelectionField SUMI{"SUMI", 123, 3};  // utilisation rate, per cent x10
inline constexpr SelectionField SUMA{"SUMA", 126, 3};
inline constexpr SelectionField SPDO{"SPDO", 129, 3};  // dominant species
inline constexpr SelectionField PDMI{"PDMI", 132, 3};  // its percentage
inline constexpr SelectionField PDMA{"PDMA", 135, 3};
inline constexpr SelectionField SPCO{"SPCO", 138, 3};  // associated species
inline constexpr SelectionField CLAE{"CLAE", 141, 1};  // economic class
inline constexpr SelectionField FRST{"FRST", 142, 12};
inline constexpr SelectionField FUNZ{"FUNZ", 154, 12};
inline constexpr SelectionField TIPF{"TIPF", 166, 3};  // forest type
inline constexpr SelectionField INCL{"INCL", 169, 1};
inline constexpr SelectionField TSUO{"TSUO", 170, 1};
inline constexpr SelectionField RINR{"RINR", 171, 1};
inline constexpr SelectionField ACCI{"ACCI", 172, 1};
inline constexpr SelectionField MOVF{"MOVF", 173, 1};
inline constexpr SelectionField VALA{"VALA", 174, 1};
inline constexpr SelectionField VIAB{"VIAB", 175, 1};
inline constexpr SelectionField PRTU{"PRTU", 176, 1};
inline constexpr SelectionField SFFU{"SFFU", 177, 1};
inline constexpr SelectionField SFCE{"SFCE", 178, 1};
inline constexpr SelectionField AUMI{"AUMI", 179, 4};  // the period, years
inline constexpr SelectionField AUMA{"AUMA", 183, 4};
inline constexpr SelectionField EEPI{"EEPI", 187, 1};  // "P": the tally-sheet screen

inline constexpr std::array kFields = {
    ScopeType, TIPA, TRMI, TRMA, ALMI, ALMA, ESMI, EGMI, ESMA, EGMA, SAMI, SAMA,
    SPMI,      SPMA, SCMI, SCMA, PUMI, PUMA, IPMI, IPMA, RUMI, RUMA, ICMI, ICMA,
    SUMI,      SUMA, SPDO, PDMI, PDMA, SPCO, CLAE, FRST, FUNZ, TIPF, INCL, TSUO,
    RINR,      ACCI, MOVF, VALA, VIAB, PRTU, SFFU, SFCE, AUMI, AUMA, EEPI,
};
}  // namespace selection

class SelectionRecord {
 public:
  // A record never written: 188 binary zeros.
  SelectionRecord();
  // Bytes read from the file; shorter input is padded with binary zeros.
  explicit SelectionRecord(std::string_view bytes);

  std::string_view Text(const SelectionField& field) const;
  // Cut or blank-padded to the field's width.
  void SetText(const SelectionField& field, std::string_view text);
  // The leading number of the field (blanks skipped); blanks, zero bytes or no digits give 0.
  double Number(const SelectionField& field) const;
  // True when the field holds only blanks, or has never been written (its first byte is 0).
  bool IsBlank(const SelectionField& field) const;

  // Entity code k of TIPA, 1 to 9.
  std::string_view ScopeCode(int slot) const;
  void SetScopeCode(int slot, std::string_view code);

  const std::string& Bytes() const { return bytes_; }
  bool operator==(const SelectionRecord&) const = default;

 private:
  std::string bytes_;
};

// Record 1 of the selection file, or nullopt when the file is missing or empty.
std::optional<SelectionRecord> ReadSelectionRecord(const Disks& disks);
// Writes the file as its one record, replacing it in one step.
void WriteSelectionRecord(const Disks& disks, const SelectionRecord& record);

}  // namespace qvt
