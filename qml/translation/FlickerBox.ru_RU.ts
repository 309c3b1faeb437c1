<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>FlickerBox</name>
    <message>
        <source>Scroll to zoom. Pan with the middle mouse button</source>
        <translation>Колесо мыши меняет масштаб. Сдвиг изображения — средней кнопкой мыши</translation>
    </message>
</context>
</TS>
