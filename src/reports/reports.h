// The commands of the Reports menu. Each asks for a file and writes one working table into it, page by page.
#pragma once

namespace kv2ed {

void RepoImpro();
void RepoShips();
void RepoTechAlpha();
void RepoTechNum();
void RepoWonders();

// These three take the busy lock, and also ask for the lowest planet class.
void RepoPlanetsAll();
void RepoPlanetsFree();
void RepoPlanetsOwn();

void RepoUnitsOwn();
void RepoUnitsAll();

}  // namespace kv2ed
