// The game's face of one host ad kind: it forwards to the kind's binding and holds the five report callbacks,
// each empty until set. A host report, handed to the engine thread, runs the matching callback and then, for
// the kinds with a delegate, the delegate's matching operation.
//
// Every kind has preload, show, setAutoShow, isAutoShow and setDebugMode; each kind publishes the other
// operations its host has (remove, setVisible, setLayout, isPreloaded). Engine thread only.
#pragma once

#include <functional>
#include <string>

template <typename Binding> class AdsFacade {
public:
    std::function<void()> onAdLoaded;
    std::function<void(const std::string&)> onAdLoadFailed;
    std::function<void()> onAdClicked;
    std::function<void()> onAdExpanded;
    std::function<void()> onAdCollapsed;

    // Without the host object these do nothing and answer false.
    void preload() { binding()->preload(); }
    auto show() { return binding()->show(); }
    void setAutoShow(bool autoShow) { binding()->setAutoShow(autoShow); }
    bool isAutoShow() { return binding()->isAutoShow(); }
    void setDebugMode(bool debug) { binding()->setDebugMode(debug); }

    // The host's reports. Each callback runs as a copy: it may replace or clear itself while it runs.
    void notifyLoaded() {
        run(onAdLoaded);
        delegateLoaded();
    }
    void notifyLoadFailed(const std::string& message) {
        if (auto callback = onAdLoadFailed)
            callback(message);
        delegateLoadFailed(message);
    }
    void notifyClicked() {
        run(onAdClicked);
        delegateClicked();
    }
    void notifyExpanded() {
        run(onAdExpanded);
        delegateExpanded();
    }
    void notifyCollapsed() {
        run(onAdCollapsed);
        delegateCollapsed();
    }

protected:
    AdsFacade() = default;
    virtual ~AdsFacade() = default;

    static Binding* binding() { return Binding::getInstance(); }
    void remove() { binding()->remove(); }
    void setVisible(bool visible) { binding()->setVisible(visible); }
    void setLayout(int layout) { binding()->setLayout(layout); }
    bool isPreloaded() { return binding()->isPreloaded(); }

    virtual void delegateLoaded() {}
    virtual void delegateLoadFailed(const std::string& /*message*/) {}
    virtual void delegateClicked() {}
    virtual void delegateExpanded() {}
    virtual void delegateCollapsed() {}

private:
    static void run(const std::function<void()>& callback) {
        if (auto copy = callback)
            copy();
    }
};

// A facade whose reports also reach a delegate, through the delegate interface's five operations.
template <typename Binding, typename Delegate> class DelegatedAdsFacade : public AdsFacade<Binding> {
public:
    struct Operations {
        void (Delegate::*loaded)();
        void (Delegate::*loadFailed)(const std::string&);
        void (Delegate::*clicked)();
        void (Delegate::*expanded)();
        void (Delegate::*collapsed)();
    };

    void setDelegate(Delegate* delegate) { _delegate = delegate; }
    Delegate* getDelegate() const { return _delegate; }

protected:
    explicit DelegatedAdsFacade(Operations operations) : _operations(operations) {}

    void delegateLoaded() override { tell(_operations.loaded); }
    void delegateLoadFailed(const std::string& message) override {
        if (_delegate)
            (_delegate->*_operations.loadFailed)(message);
    }
    void delegateClicked() override { tell(_operations.clicked); }
    void delegateExpanded() override { tell(_operations.expanded); }
    void delegateCollapsed() override { tell(_operations.collapsed); }

private:
    void tell(void (Delegate::*operation)()) {
        if (_delegate)
            (_delegate->*operation)();
    }

    const Operations _operations;
    Delegate* _delegate = nullptr;
};
