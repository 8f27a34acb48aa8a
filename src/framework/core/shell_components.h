#pragma once
// Framework services the game fetches but never reads; they exist so the boot scene and the
// service accessors have the full set.
#include "framework/core/service_component.h"
#include "framework/web/download_component.h"
#include "framework/web/web_request_component.h"

namespace fw {

class ConfigComponent : public ServiceComponent {};
class DataNodeComponent : public ServiceComponent {};
class DebuggerComponent : public ServiceComponent {};
class EntityComponent : public ServiceComponent {};
class FileSystemComponent : public ServiceComponent {};

}  // namespace fw
