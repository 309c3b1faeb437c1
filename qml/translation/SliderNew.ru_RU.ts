<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>SliderNew</name>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Restore defaults (%1)</source>
        <translation>Вернуть по умолчанию (%1)</translation>
    </message>
</context>
</TS>
