// The titles of the territorial scopes of a selection, as the summaries and the tables show
// them.
#pragma once

#include <string_view>

namespace qvt {

// "Regione" for "Reg.", "Comunità Montane" for "C.M." and so on (code page 437); empty for a
// scope type it does not know.
std::string_view ScopeTitle(std::string_view scope_type);

}  // namespace qvt
