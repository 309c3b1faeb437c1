<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>RemoveVideoEffectBtn</name>
    <message>
        <source>Remove Effect</source>
        <translation>Убрать эффект</translation>
    </message>
</context>
</TS>
