% Through the class name only Constant properties and static methods are reached.
Acc.ReadOnly
