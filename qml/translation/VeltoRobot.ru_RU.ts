<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>VeltoRobot</name>
    <message>
        <source>Bitrate is too low</source>
        <translation>Слишком низкий битрейт</translation>
    </message>
    <message>
        <source>Cannot copy &apos;%1&apos;&apos; to &apos;%2&apos;</source>
        <translation>Не удаётся скопировать &apos;%1&apos;&apos; в &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Cannot load &apos;%1&apos;</source>
        <translation>Не удаётся загрузить &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cannot load</source>
        <translation>Не удаётся загрузить</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Не обычный файл</translation>
    </message>
    <message>
        <source>Cannot write %1 pictures: the image format plug-ins are missing (install qt6-image-formats-plugins)</source>
        <translation>Не удаётся записать изображения %1: нет модулей графических форматов (установите qt6-image-formats-plugins)</translation>
    </message>
    <message>
        <source>Cannot write image &apos;%1&apos;: %2</source>
        <translation>Не удаётся записать изображение &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>Cannot write the thumbnail &apos;%1&apos;</source>
        <translation>Не удаётся записать миниатюру &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Coping RAW file... Done</source>
        <translation>Копирование RAW-файла... Готово</translation>
    </message>
    <message>
        <source>Coping RAW file...</source>
        <translation>Копирование RAW-файла...</translation>
    </message>
    <message>
        <source>Creating thumbs: Target dir is not specified</source>
        <translation>Создание миниатюр: не указана папка назначения</translation>
    </message>
    <message>
        <source>Destination folder is the same as the source folder</source>
        <translation>Папка назначения совпадает с исходной папкой</translation>
    </message>
    <message>
        <source>Encoder error</source>
        <translation>Ошибка кодировщика</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Кодирование</translation>
    </message>
    <message>
        <source>Error creating video</source>
        <translation>Ошибка создания видео</translation>
    </message>
    <message>
        <source>Error drawing timecode</source>
        <translation>Ошибка отрисовки таймкода</translation>
    </message>
    <message>
        <source>Error initializing</source>
        <translation>Ошибка инициализации</translation>
    </message>
    <message>
        <source>Export failed: %1 image(s) could not be written</source>
        <translation>Экспорт не удался: не записано изображений: %1</translation>
    </message>
    <message>
        <source>Export images</source>
        <translation>Экспорт изображений</translation>
    </message>
    <message>
        <source>Export path is empty</source>
        <translation>Не указан путь экспорта</translation>
    </message>
    <message>
        <source>Export: Target dir does not exist or is not readable %1</source>
        <translation>Экспорт: папка назначения не существует или недоступна для чтения %1</translation>
    </message>
    <message>
        <source>FPS is too low</source>
        <translation>Слишком низкая частота кадров</translation>
    </message>
    <message>
        <source>Failed to copy RAW file &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Не удалось скопировать RAW-файл &apos;%1&apos; в &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Failed to create folder to store RAW file</source>
        <translation>Не удалось создать папку для RAW-файла</translation>
    </message>
    <message>
        <source>Failed to create image of size %1x%2</source>
        <translation>Не удалось создать изображение размером %1x%2</translation>
    </message>
    <message>
        <source>Frame size: %1x%2</source>
        <translation>Размер кадра: %1x%2</translation>
    </message>
    <message>
        <source>Got an error from encoder, but with no reason</source>
        <translation>Кодировщик сообщил об ошибке без указания причины</translation>
    </message>
    <message>
        <source>Image #%1: Margins added (top: %2px, left: %3px)</source>
        <translation>Изображение №%1: добавлены поля (сверху: %2 пикс., слева: %3 пикс.)</translation>
    </message>
    <message>
        <source>Image %1 size is 0x0</source>
        <translation>Размер изображения %1 равен 0x0</translation>
    </message>
    <message>
        <source>Image &apos;%1&apos; does not exists, is not a file or is not readable</source>
        <translation>Изображение &apos;%1&apos; не существует, не является файлом или недоступно для чтения</translation>
    </message>
    <message>
        <source>Import images</source>
        <translation>Импорт изображений</translation>
    </message>
    <message>
        <source>Initializing. Please wait...</source>
        <translation>Инициализация. Пожалуйста, подождите...</translation>
    </message>
    <message>
        <source>Layer: %1</source>
        <translation>Слой: %1</translation>
    </message>
    <message>
        <source>Minimum frame size is %1x%2</source>
        <translation>Минимальный размер кадра %1x%2</translation>
    </message>
    <message>
        <source>Processing image. Robot interrupted</source>
        <translation>Обработка изображения. Робот прерван</translation>
    </message>
    <message>
        <source>Render thumbnails. Robot interrupted</source>
        <translation>Создание миниатюр. Робот прерван</translation>
    </message>
    <message>
        <source>Scene: %1</source>
        <translation>Сцена: %1</translation>
    </message>
    <message>
        <source>Skipping image</source>
        <translation>Пропуск изображения</translation>
    </message>
    <message>
        <source>Successfully updated image &apos;%1&apos;</source>
        <translation>Изображение &apos;%1&apos; успешно обновлено</translation>
    </message>
    <message>
        <source>Unable to load image because of error: &apos;%1&apos;. Supported image formats are: %2</source>
        <translation>Не удаётся загрузить изображение из-за ошибки: &apos;%1&apos;. Поддерживаемые форматы: %2</translation>
    </message>
    <message>
        <source>Update images</source>
        <translation>Обновление изображений</translation>
    </message>
    <message>
        <source>Extracting video frames</source>
        <translation>Извлечение кадров видео</translation>
    </message>
    <message>
        <source>Video split: %1 frame(s) could not be stored</source>
        <translation>Разбивка видео: не удалось сохранить кадров: %1</translation>
    </message>
    <message>
        <source>Cannot store &apos;%1&apos;: the project folder &apos;%2&apos; cannot be read or written</source>
        <translation>Не удаётся сохранить &apos;%1&apos;: папку проекта &apos;%2&apos; нельзя прочитать или записать</translation>
    </message>
    <message>
        <source>Image &apos;%1&apos; is %2 x %3 pixels: pictures of more than %4 megapixels are not read</source>
        <translation>Изображение &apos;%1&apos; имеет размер %2 x %3 пикселей: изображения больше %4 мегапикселей не читаются</translation>
    </message>
    <message>
        <source>Image &apos;%1&apos; is %2 x %3 pixels: there is not enough free memory to read it</source>
        <translation>Изображение &apos;%1&apos; имеет размер %2 x %3 пикселей: для его чтения недостаточно свободной памяти</translation>
    </message>
</context>
</TS>
