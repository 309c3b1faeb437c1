<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ConfirmImagesImportDialog</name>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>%1 frames from the disk after frame #%2</source>
        <translation>Кадров с диска: %1, после кадра №%2</translation>
    </message>
    <message>
        <source>%1 frames with images from the disk starting from frame #%2</source>
        <translation>Кадров, заменяемых изображениями с диска: %1, начиная с кадра №%2</translation>
    </message>
    <message>
        <source>Reference frames</source>
        <translation>Кадры-референсы</translation>
    </message>
    <message>
        <source>Load frames as Reference frames</source>
        <translation>Загрузить как кадры-референсы</translation>
    </message>
    <message>
        <source>Captured frames</source>
        <translation>Снятые кадры</translation>
    </message>
    <message>
        <source>Load frames as Captured frames</source>
        <translation>Загрузить как снятые кадры</translation>
    </message>
    <message>
        <source>Clipboard is empty</source>
        <translation>Буфер обмена пуст</translation>
    </message>
    <message>
        <source>Note, Zorvane will sort the list of images in ascending order (case sensitively)</source>
        <translation>Обратите внимание: Zorvane отсортирует список изображений по возрастанию (с учётом регистра)</translation>
    </message>
</context>
</TS>
