<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>TextPropertyInput</name>
    <message>
        <source>Confirm deletion. Right Click to cancel</source>
        <translation>Подтвердите удаление. Правый щелчок — отмена</translation>
    </message>
    <message>
        <source>Clean field</source>
        <translation>Очистить поле</translation>
    </message>
</context>
</TS>
