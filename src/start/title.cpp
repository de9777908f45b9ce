#include "start/start_programs.h"

namespace qvt {

Next RunTitle(Machine&, std::string_view) { return Next::Program("MENU0QVT"); }

}  // namespace qvt
