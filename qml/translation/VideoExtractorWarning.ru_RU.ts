<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>VideoExtractorWarning</name>
    <message>
        <source> starting at</source>
        <translation> начиная с</translation>
    </message>
    <message>
        <source>%1%2 frame #%3</source>
        <translation>%1%2 кадра №%3</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Add %1 new %2 %3</source>
        <translation>Добавить %1 %3 в ряд «%2»</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Вы уверены?</translation>
    </message>
    <message>
        <source>Captured</source>
        <translation>Снятый</translation>
    </message>
    <message>
        <source>Extract %1 %2 at %3 FPS 
(%4 hours, %5 minutes and %6 seconds)</source>
        <translation>Извлечь %1 %2 при %3 кадр/с 
(%4 ч, %5 мин и %6 с)</translation>
    </message>
    <message>
        <source>No, cancel job</source>
        <translation>Нет, отменить</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Референсный</translation>
    </message>
    <message>
        <source>Replace %1 %2 %3</source>
        <translation>Заменить %1 %3 в ряду «%2»</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>Video Frame Extractor</source>
        <translation>Извлечение кадров из видео</translation>
    </message>
    <message>
        <source>Yes, extract %1 %2</source>
        <translation>Да, извлечь %1 %2</translation>
    </message>
    <message>
        <source>You going to:</source>
        <translation>Вы собираетесь:</translation>
    </message>
    <message>
        <source>captured</source>
        <translation>снятые</translation>
    </message>
    <message>
        <source>frames at</source>
        <translation>кадры в</translation>
    </message>
    <message>
        <source>frames to</source>
        <translation>кадры в</translation>
    </message>
    <message>
        <source>reference</source>
        <translation>референсные</translation>
    </message>
    <message>
        <source>right after</source>
        <translation>сразу после</translation>
    </message>
    <message>
        <source>row</source>
        <translation>ряд</translation>
    </message>
</context>
</TS>
