<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>MainWindow</name>
    <message>
      <source>DSLR</source>
      <translation>Зеркальная камера</translation>
    </message>
    <message>
      <source>Webcam</source>
      <translation>Веб-камера</translation>
    </message>
    <message>
      <source>Video Capture Device</source>
      <translation>Устройство видеозахвата</translation>
    </message>
    <message>
      <source>Open Project...</source>
      <translation>Открыть проект...</translation>
    </message>
    <message>
      <source>Import Frames From Project...</source>
      <translation>Импорт кадров из проекта...</translation>
    </message>
    <message>
      <source>The project cannot be saved while it is loading or a file operation runs</source>
      <translation>Проект нельзя сохранить, пока он загружается или выполняется файловая операция</translation>
    </message>
    <message>
      <source>Create New Project...</source>
      <translation>Создать новый проект...</translation>
    </message>
    <message>
      <source>Save Project...</source>
      <translation>Сохранить проект...</translation>
    </message>
    <message>
      <source>A project cannot be saved inside its own folder '%1'</source>
      <translation>Проект нельзя сохранить внутри его собственной папки «%1»</translation>
    </message>
    <message>
      <source>Cannot save the project file '%1': %2</source>
      <translation>Не удалось сохранить файл проекта «%1»: %2</translation>
    </message>
    <message>
      <source>Save project as...</source>
      <translation>Сохранение проекта как...</translation>
    </message>
    <message>
      <source>Cleanup project dir '%1'</source>
      <translation>Очистка папки проекта «%1»</translation>
    </message>
    <message>
      <source>Removed %1 files at '%2' dir in %3</source>
      <translation>Удалено файлов: %1 в папке «%2» (%3)</translation>
    </message>
    <message>
      <source>A project cannot be opened while a file operation runs</source>
      <translation>Проект нельзя открыть, пока выполняется файловая операция</translation>
    </message>
    <message>
      <source>Load Project File Problem</source>
      <translation>Ошибка загрузки файла проекта</translation>
    </message>
    <message>
      <source>Load XML File Problem</source>
      <translation>Ошибка загрузки XML-файла</translation>
    </message>
    <message>
      <source>Couldn't open '</source>
      <translation>Не удалось открыть '</translation>
    </message>
    <message>
      <source>Loading Project</source>
      <translation>Загрузка проекта</translation>
    </message>
    <message>
      <source>Cannot import project to itself</source>
      <translation>Нельзя импортировать проект в самого себя</translation>
    </message>
    <message>
      <source>Copy frames...</source>
      <translation>Копирование кадров...</translation>
    </message>
    <message>
      <source>Some folders of the project could not be copied into '%1'</source>
      <translation>Некоторые папки проекта не удалось скопировать в «%1»</translation>
    </message>
    <message>
      <source>Image file doesn't exist at %1</source>
      <translation>Файл изображения не найден: %1</translation>
    </message>
    <message>
      <source>Import frames...</source>
      <translation>Импорт кадров...</translation>
    </message>
    <message>
      <source>File Already Exists</source>
      <translation>Файл уже существует</translation>
    </message>
    <message>
      <source>Cannot create a file when file already exists</source>
      <translation>Невозможно создать файл, так как он уже существует</translation>
    </message>
    <message>
      <source>Folder Already Exists</source>
      <translation>Папка уже существует</translation>
    </message>
    <message>
      <source>Cannot create a folder when folder already exists: %1</source>
      <translation>Невозможно создать папку, так как она уже существует: %1</translation>
    </message>
    <message>
      <source>The folder '%1' leads outside the project: nothing is created or removed there</source>
      <translation>Папка '%1' ведёт за пределы проекта: в ней ничего не создаётся и не удаляется</translation>
    </message>
    <message>
      <source>Preview</source>
      <translation>Просмотр</translation>
    </message>
    <message>
      <source>User Docs</source>
      <translation>Руководство</translation>
    </message>
    <message>
      <source>Video Player</source>
      <translation>Видеоплеер</translation>
    </message>
    <message>
      <source>Lightbox</source>
      <translation>Световой стол</translation>
    </message>
    <message>
      <source>Main View</source>
      <translation>Главный вид</translation>
    </message>
    <message>
      <source>Live View Scopes</source>
      <translation>Индикаторы живого изображения</translation>
    </message>
    <message>
      <source>Open Video...</source>
      <translation>Открыть видео...</translation>
    </message>
    <message>
      <source>Open Image...</source>
      <translation>Открыть изображение...</translation>
    </message>
    <message>
      <source>Open ICC Profile...</source>
      <translation>Открыть профиль ICC...</translation>
    </message>
    <message>
      <source>Choose an external editor...</source>
      <translation>Выбрать внешний редактор...</translation>
    </message>
    <message>
      <source>Open file...</source>
      <translation>Открыть файл...</translation>
    </message>
    <message>
      <source>Select output folder</source>
      <translation>Выберите папку для вывода</translation>
    </message>
    <message>
      <source>The file %1 could not be deleted</source>
      <translation>Не удалось удалить файл %1</translation>
    </message>
    <message>
      <source>a default external editor</source>
      <translation>внешний редактор по умолчанию</translation>
    </message>
    <message>
      <source>Cannot find file to open %1</source>
      <translation>Не найден файл для открытия: %1</translation>
    </message>
    <message>
      <source>File is not readable %1</source>
      <translation>Файл недоступен для чтения: %1</translation>
    </message>
    <message>
      <source>Unable to start %1</source>
      <translation>Не удалось запустить %1</translation>
    </message>
    <message>
      <source>device</source>
      <translation>устройство</translation>
    </message>
    <message>
      <source>camera</source>
      <translation>камера</translation>
    </message>
    <message>
      <source>Movie</source>
      <translation>Фильм</translation>
    </message>
    <message>
      <source>Scene</source>
      <translation>Сцена</translation>
    </message>
    <message>
      <source>Director</source>
      <translation>Режиссёр</translation>
    </message>
    <message>
      <source>Author</source>
      <translation>Автор</translation>
    </message>
    <message>
      <source>Layer</source>
      <translation>Слой</translation>
    </message>
    <message>
      <source>Length</source>
      <translation>Длительность</translation>
    </message>
    <message>
      <source>Page %1 of %2</source>
      <translation>Страница %1 из %2</translation>
    </message>
    <message>
      <source>Can not export data from an empty project</source>
      <translation>Невозможно экспортировать данные из пустого проекта</translation>
    </message>
    <message>
      <source>Save Exposure Sheet as PDF</source>
      <translation>Сохранить экспозиционный лист в PDF</translation>
    </message>
    <message>
      <source>Cannot save PDF file. Perhaps the file is opened in another application</source>
      <translation>Не удалось сохранить PDF-файл. Возможно, файл открыт в другом приложении</translation>
    </message>
    <message>
      <source>Select one file</source>
      <translation>Выберите один файл</translation>
    </message>
    <message>
      <source>Select one or more files</source>
      <translation>Выберите один или несколько файлов</translation>
    </message>
    <message>
      <source>Only files on this computer can be imported. Not taken: %1</source>
      <translation>Импортировать можно только файлы с этого компьютера. Не принято: %1</translation>
    </message>
    <message>
      <source>%1 already exists.
Do you want to replace it?</source>
      <translation>%1 уже существует.
Заменить его?</translation>
    </message>
    <message>
      <source>The file is not a project file: %1</source>
      <translation>Файл не является файлом проекта: %1</translation>
    </message>
    <message>
      <source>The file is not a project of this program: %1</source>
      <translation>Файл не является проектом этой программы: %1</translation>
    </message>
    <message>
      <source>'%1' is a folder. Give the project's file to open it: nothing was opened</source>
      <translation>«%1» — это папка. Чтобы открыть проект, укажите его файл: ничего не открыто</translation>
    </message>
    <message>
      <source>Cannot find the project file '%1': nothing was opened</source>
      <translation>Файл проекта «%1» не найден: ничего не открыто</translation>
    </message>
  </context>
</TS>
