#include "platform/android/plugins/JavaContainers.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/android/JavaRuntime.h"

namespace Android::Plugins {

namespace {

constexpr std::array<std::string_view, 6> BoxClasses{"java.lang.String", "java.lang.Integer", "java.lang.Long",
                                                     "java.lang.Float",  "java.lang.Double",  "java.lang.Boolean"};
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> BundlePuts{
    {{"putString", "String"}, {"putInt", "int"}, {"putLong", "long"}, {"putFloat", "float"}, {"putDouble", "double"},
     {"putBoolean", "boolean"}}};
constexpr std::string_view ContentsMethod = "$contents";

std::string Text(const JavaValue& value) {
    if (value.IsNull()) return "null";
    const std::string type = value.TypeName();
    if (type == "boolean") return value.As<bool>() ? "true" : "false";
    if (type == "int") return std::to_string(value.As<std::int32_t>());
    if (type == "long") return std::to_string(value.As<std::int64_t>());
    if (type == "double") {
        std::string text = std::to_string(value.As<double>());
        while (text.size() > 1 && text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
        return text;
    }
    // A boxed value (an object, whatever its class) tells its own text; a plain string is itself.
    try {
        return value.As<std::string>();
    } catch (const JavaException&) {
        return value.As<JavaValue::ObjectPtr>()->Call("toString").As<std::string>();
    }
}

// A container's entries, kept by the object's own methods.
struct Entries {
    std::mutex mutex;
    std::map<std::string, std::pair<std::string, JavaValue>> values;  // key -> (type, value)
};

void DefineReaders(JavaInstance& container, const std::shared_ptr<Entries>& entries) {
    container.DefineMethod("get", [entries](const JavaArgs& args) {
        if (args.size() != 1) throw JavaException("java.lang.IllegalArgumentException: get takes a key");
        std::lock_guard lock(entries->mutex);
        const auto found = entries->values.find(args[0].As<std::string>());
        return found == entries->values.end() ? JavaValue() : found->second.second;
    });
    container.DefineMethod("size", [entries](const JavaArgs&) {
        std::lock_guard lock(entries->mutex);
        return JavaValue(static_cast<std::int32_t>(entries->values.size()));
    });
    container.DefineMethod(std::string(ContentsMethod), [entries](const JavaArgs&) {
        std::string text;
        std::lock_guard lock(entries->mutex);
        for (const auto& [key, entry] : entries->values) text += key + "=" + entry.first + ":" + Text(entry.second) + "\n";
        return JavaValue(text);
    });
}

JavaValue NewHashMap(const JavaArgs&) {
    auto map = std::make_shared<JavaInstance>(std::string(JavaContainers::HashMapClassName));
    auto entries = std::make_shared<Entries>();
    DefineReaders(*map, entries);
    map->DefineMethod("put", [entries](const JavaArgs& args) {
        if (args.size() != 2) throw JavaException("java.lang.IllegalArgumentException: put takes a key and a value");
        const std::string type = args[1].IsNull() ? "null" : args[1].TypeName();
        std::lock_guard lock(entries->mutex);
        auto& slot = entries->values[args[0].As<std::string>()];
        JavaValue previous = slot.second;
        slot = {type, args[1]};
        return previous;
    });
    return JavaValue(map);
}

JavaValue NewBundle(const JavaArgs&) {
    auto bundle = std::make_shared<JavaInstance>(std::string(JavaContainers::BundleClassName));
    auto entries = std::make_shared<Entries>();
    DefineReaders(*bundle, entries);
    for (const auto& [method, kind] : BundlePuts) {
        bundle->DefineMethod(std::string(method), [entries, method = method, kind = kind](const JavaArgs& args) {
            if (args.size() != 2)
                throw JavaException("java.lang.IllegalArgumentException: " + std::string(method) + " takes a key and a value");
            // The value must be of the put's kind, as the Java signature requires.
            const std::string type = args[1].TypeName();
            const bool fits = (kind == "String" && type == "java.lang.String") || (kind == "int" && type == "int") ||
                              (kind == "long" && (type == "long" || type == "int")) ||
                              ((kind == "float" || kind == "double") && type == "double") ||
                              (kind == "boolean" && type == "boolean");
            if (!fits) throw JavaException("java.lang.ClassCastException: " + type + " for " + std::string(method));
            std::lock_guard lock(entries->mutex);
            entries->values[args[0].As<std::string>()] = {std::string(kind), args[1]};
            return JavaValue();
        });
    }
    return JavaValue(bundle);
}

}  // namespace

void JavaContainers::Install() {
    JavaRuntime::DefineClass(std::string(HashMapClassName))->DefineMethod(std::string(JavaRuntime::ConstructorName), NewHashMap);
    JavaRuntime::DefineClass(std::string(BundleClassName))->DefineMethod(std::string(JavaRuntime::ConstructorName), NewBundle);
    for (const auto className : BoxClasses) {
        JavaRuntime::DefineClass(std::string(className))
            ->DefineMethod(std::string(JavaRuntime::ConstructorName), [className](const JavaArgs& args) {
                if (args.size() != 1)
                    throw JavaException("java.lang.IllegalArgumentException: " + std::string(className) + " takes one value");
                auto box = std::make_shared<JavaInstance>(std::string(className));
                const JavaValue value = args[0];
                box->DefineMethod("toString", [value](const JavaArgs&) { return JavaValue(Text(value)); });
                return JavaValue(box);
            });
    }
}

void JavaContainers::Uninstall() {
    JavaRuntime::RemoveClass(HashMapClassName);
    JavaRuntime::RemoveClass(BundleClassName);
    for (const auto className : BoxClasses) JavaRuntime::RemoveClass(className);
}

std::vector<std::string> JavaContainers::Contents(const JavaObject& container) {
    std::vector<std::string> lines;
    const std::string text = container.Call<std::string>(ContentsMethod);
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace Android::Plugins
