/*
 * Finds the printed title for a scope type by exact comparison, dots and capitals included; an
 * unknown type gives an empty view, and the titles are literals that outlive any caller.
 */
#include "elab/scope_names.h"

#include "platform/cp437.h"

namespace qvt {
namespace {

struct ScopeName {
  std::string_view type;
  std::string_view title;
};
constexpr ScopeName kScopeNames[] = {
    {"Reg.", "Regione"},
    {"Prov", "Province"},
    {"C.M.", "Comunità Montane"_pc},
    {"Com.", "Comuni"},
    {"U.I.", "Unità Idrografiche"_pc},
    {"Bac.", "Sottobacini"},
    {"P.A.", "Piani di Assestamento Forestale"},
};

}  // namespace

std::string_view ScopeTitle(std::string_view scope_type) {
  for (const ScopeName& scope : kScopeNames) {
    if (scope.type == scope_type) return scope.title;
  }
  return {};
}

}  // namespace qvt
