#pragma once

namespace fw {

// Registers the plain form logic ("UIFormLogic") and group helper ("UIGroupHelper") with the
// engine's component registry, so templates can name them and game forms can inherit their fields.
// Safe to call twice.
void RegisterUIComponents();

}  // namespace fw
