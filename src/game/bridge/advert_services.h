#pragma once
// Hands the advert object and the advert switches to the running game: its start sends the step
// event and asks for the switches, entering the first scene sends the scene event.
namespace game {

class IAdvertBridge;

// The bridge the game's services reach; it forwards to AdManager::Instance() and
// AdBackendManager::Instance().
IAdvertBridge& AdvertBridge();
// Registers the advert object for content files and puts the bridge into the game's services.
void InstallAdvertServices();

}  // namespace game
