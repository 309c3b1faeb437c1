<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PlayPauseButton</name>
    <message>
        <source>Click to resume</source>
        <translation>Нажмите, чтобы продолжить</translation>
    </message>
</context>
</TS>
