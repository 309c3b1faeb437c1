<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>VectorBoxLineEditor</name>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Confirm deletion</source>
        <translation>Подтвердите удаление</translation>
    </message>
</context>
</TS>
