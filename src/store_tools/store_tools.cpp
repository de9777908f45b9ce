#include "store_tools/store_tools.h"

namespace qvt {

Next RunStoreRepair(Machine&, std::string_view) { return Next::End(1); }
Next RunStoreCompaction(Machine&, std::string_view) { return Next::End(1); }

}  // namespace qvt
