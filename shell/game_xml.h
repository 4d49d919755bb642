// Where the game data finds its settings and tuning documents: the raw XML
// resources of the registry.
#pragma once

class XMLParser;

// Parses the raw resource name into doc; false when it is not registered.
bool ParseRawResourceXML(const char* name, XMLParser& doc);
// Makes GameData read its documents through ParseRawResourceXML.
void UseResourcesForGameData();
