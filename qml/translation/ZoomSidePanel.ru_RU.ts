<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ZoomSidePanel</name>
    <message>
        <source>Center image</source>
        <translation>Выровнять изображение по центру</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Restore default value</source>
        <translation>Вернуть значение по умолчанию</translation>
    </message>
</context>
</TS>
