<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>VideoPreviewExample</name>
    <message>
        <source>Set the range selection start and end points</source>
        <translation>Задайте начало и конец диапазона</translation>
    </message>
</context>
</TS>
