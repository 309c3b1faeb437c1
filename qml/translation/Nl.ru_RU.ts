<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Nl</name>
    <message>
        <source>project files</source>
        <translation>файлы проекта</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Все файлы</translation>
    </message>
    <message>
        <source>Video files</source>
        <translation>Видеофайлы</translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>Аудиофайлы</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Изображения</translation>
    </message>
    <message>
        <source>ICC profiles</source>
        <translation>ICC-профили</translation>
    </message>
    <message>
        <source>PDF files</source>
        <translation>PDF-файлы</translation>
    </message>
</context>
</TS>
