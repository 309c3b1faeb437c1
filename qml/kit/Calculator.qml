import QtQuick

// Aspect-ratio texts.
Item {
    function calcRatio(width, height) {
        const ratio = (width / height).toFixed(2)
        if (ratio === (16 / 9).toFixed(2))
            return "16:9"
        if (ratio === (4 / 3).toFixed(2))
            return "4:3"
        const rounded = Number(ratio)
        return (Number.isInteger(rounded) ? rounded.toFixed(0) : ratio) + ":1"
    }
}
