import QtQuick

// The name of the video effect that the render will apply.
ColoredValue {
    id: currentFilterName

    objectName: "currentFilterName"
    powerColor: LinkColor3
    value: WebcamGlobal.currentFilterHumanReadableName
}
