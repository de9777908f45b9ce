// The plot list: the plots that the selection filter chose, for the summaries, the tables and
// the summary prints. A text file of 12-byte lines: the plan code (PIAS "_" REVP), the plot
// number (PAR1 PAR2 SUBP), CR LF. The lines keep the order in which the filter read the plots;
// the same plot may stand twice when its plan was listed twice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/disks.h"

namespace qvt {

inline constexpr std::string_view kPlotListFile = "DATIQVT\\LISTAPAR.DAT";
inline constexpr int kPlotListLineLength = 12;

// One line, taken by position: characters 1-3 PIAS, 5 REVP, 6 PAR1, 7-9 PAR2, 10 SUBP.
struct PlotListEntry {
  std::string key;  // the ten characters before CR LF

  std::string_view PIAS() const { return std::string_view(key).substr(0, 3); }
  std::string_view REVP() const { return std::string_view(key).substr(4, 1); }
  std::string_view PAR1() const { return std::string_view(key).substr(5, 1); }
  std::string_view PAR2() const { return std::string_view(key).substr(6, 3); }
  std::string_view SUBP() const { return std::string_view(key).substr(9, 1); }
  std::string_view PlanCode() const { return std::string_view(key).substr(0, 5); }
  std::string_view PlotNumber() const { return std::string_view(key).substr(5, 5); }
  bool operator==(const PlotListEntry&) const = default;
};

// The lines of the file, as many as its length divided by 12; none for a missing or empty file.
std::vector<PlotListEntry> ReadPlotList(const Disks& disks);

// Adds the plots in order and writes the file anew (a previous list is gone, an empty list is an
// empty file). The lines are held (12 bytes a plot) and the file is written whole in one synced
// write, since a sync for every batch of a long filter costs more than the filter itself: at
// Close, or when the writer is destroyed on the way out of a program (an error there is then
// lost, so the normal path calls Close, which reports it).
class PlotListWriter {
 public:
  explicit PlotListWriter(const Disks& disks);
  ~PlotListWriter();
  PlotListWriter(const PlotListWriter&) = delete;
  PlotListWriter& operator=(const PlotListWriter&) = delete;

  // plan_code: 5 characters; plot_number: 5 characters.
  void Add(std::string_view plan_code, std::string_view plot_number);
  void Close();
  int Count() const { return count_; }

 private:
  void Flush();

  const Disks& disks_;
  std::string pending_;
  int count_ = 0;
  bool closed_ = false;
};

}  // namespace qvt
