// Drawing the masks: each form screen from its fixed parts (mask_layouts.h) and the fields of
// the field table, saved as a mask file that the working programs load in one step.
#pragma once

#include "lib/records/field_definition.h"
#include "masks/mask_layouts.h"
#include "platform/machine.h"

namespace qvt {

// Draws one mask on page 0: frame, titles, key line, fixed texts, then every active field of
// the mask (its label in 7 on 0 ending before the input area, the input area as underscores in
// 0 on 7 with a comma before the decimals), the mask label on row 24 and the texts that come
// after the fields.
void DrawMask(Machine& machine, const MaskLayout& layout, const FieldDefinitionFile& fields);

// Draws every mask in turn and saves it under its file name as the video memory of
// `adapter_code` would hold it. Traps (F10) are served between masks.
void DrawAndSaveMasks(Machine& machine, const FieldDefinitionFile& fields, int adapter_code);

}  // namespace qvt
