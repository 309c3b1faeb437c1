<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PostProcessFiltersDialog</name>
    <message>
        <source>No Effect</source>
        <translation>Без эффекта</translation>
    </message>
    <message>
        <source>Video Effects</source>
        <translation>Видеоэффекты</translation>
    </message>
    <message>
        <source>Effect Structure and Values</source>
        <translation>Состав эффекта и значения</translation>
    </message>
    <message>
        <source>Click a button with effect name to enable and set up an effect</source>
        <translation>Нажмите кнопку с названием эффекта, чтобы включить и настроить его</translation>
    </message>
    <message>
        <source>Save and Close</source>
        <translation>Сохранить и закрыть</translation>
    </message>
</context>
</TS>
