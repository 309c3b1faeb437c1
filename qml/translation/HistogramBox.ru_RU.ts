<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>HistogramBox</name>
    <message>
        <source>Histogram</source>
        <translation>Гистограмма</translation>
    </message>
</context>
</TS>
