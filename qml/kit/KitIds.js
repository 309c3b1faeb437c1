.pragma library

// One counter per engine: every page of a tab box gets a name no other page shares.
var lastTabId = 0

function nextTabName() {
    lastTabId += 1
    return "tab_" + lastTabId
}
