#pragma once

namespace fw {

// Registers the framework's component types (root and services) for content files. Safe to call twice.
void RegisterFrameworkComponents();

}  // namespace fw
